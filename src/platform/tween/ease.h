#pragma once

namespace tw::platform {

// Easing curves: each maps 0..1 onto a curve that starts at 0 and ends at 1 (Spring, OutBack
// and OutBounce pass outside 0..1 on the way, or touch it several times).
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  OutBack,
  OutBounce,
  Spring,
};

// t is clamped to 0..1.
float EaseValue(Ease ease, float t);

// A bump that starts and ends at 0, overshooting and settling (punch tweens).
float PunchCurve(float t);

}  // namespace tw::platform
