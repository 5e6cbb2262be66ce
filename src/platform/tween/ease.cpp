/*
 * Turns linear progress into eased progress with closed formulas that keep no state. Both public
 * functions first force t into 0..1, and a t that is not finite counts as 0, so even infinity
 * gives the start of the curve.
 */
#include "platform/tween/ease.h"

#include <algorithm>
#include <cmath>

namespace tw::platform {

namespace {
constexpr float kPi = 3.14159265358979f;

float BounceOut(float t) {
  // Four parabolic hops of falling height.
  constexpr float k = 7.5625f;
  // The hop lengths make the pieces meet at 1: at t = 1/2.75 this gives 1, and the next piece
  // starts at 0.25 + 0.75.
  if (t < 1.0f / 2.75f) return k * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return k * t * t + 0.984375f;
}
}  // namespace

float EaseValue(Ease ease, float t) {
  t = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuad:
      // Both halves give 0.5 at the middle, so the curve has no step there.
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      const float u = 1.0f - t;
      return 1.0f - 4.0f * u * u * u;
    }
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine:
      return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine:
      return 0.5f * (1.0f - std::cos(t * kPi));
    case Ease::InExpo:
      // The power alone would give about 0.001 at t = 0, so the start is set to exactly 0; the
      // other Expo cases guard their ends likewise.
      return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
      return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t <= 0.0f || t >= 1.0f) return t;
      return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f)
                      : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::OutBack: {
      constexpr float s = 1.70158f;
      const float u = t - 1.0f;
      // Rises to about 1.1 near t = 0.58 before falling back to 1.
      return 1.0f + u * u * ((s + 1.0f) * u + s);
    }
    case Ease::OutBounce:
      return BounceOut(t);
    case Ease::Spring:
      // A damped oscillation about the end value.
      return t >= 1.0f ? 1.0f : 1.0f - std::exp(-6.0f * t) * std::cos(3.0f * kPi * t) * (1.0f - t);
  }
  // Reached only by a value outside the enum, which is treated as Linear.
  return t;
}

float PunchCurve(float t) {
  t = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
  // Two full sine cycles under a falling envelope: about 0.77 at t = 0.125, 0 at 0.25 and -0.39 at
  // 0.375.
  return std::sin(t * kPi * 4.0f) * (1.0f - t) * (1.0f - t);
}

}  // namespace tw::platform
