/*
 * Keeps a shake as a peak and a countdown; the strength is computed from them on demand, and each
 * step spends time before it draws a new offset.
 */
#include "platform/effects/camera_shake.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene.h"

namespace tw::platform {

float CameraShake::Strength() const {
  if (left_ <= 0.0f || length_ <= 0.0f) return 0.0f;
  const float k = std::isfinite(decay) ? std::max(decay, 0.0f) : 1.0f;
  // Halfway through a 0.2 shake, k = 1 gives 0.1 and k = 2 gives 0.05.
  return peak_ * std::pow(left_ / length_, k);
}

void CameraShake::Shake(float strength, float seconds) {
  if (!std::isfinite(strength) || !std::isfinite(seconds) || strength <= 0.0f || seconds <= 0.0f) return;
  // Measured against the faded strength, so a weak shake can replace a strong one near its end.
  if (strength < Strength()) return;
  peak_ = strength;
  length_ = seconds;
  left_ = seconds;
}

void CameraShake::Stop() {
  left_ = 0.0f;
  offset_ = glm::vec3(0.0f);
}

void CameraShake::Advance(float dt) {
  if (!IsShaking()) return;
  if (std::isfinite(dt) && dt > 0.0f) left_ -= dt;
  if (left_ <= 0.0f) {
    Stop();
    return;
  }
  const float s = Strength();
  offset_ = glm::vec3(random_.Range(-s, s), random_.Range(-s, s), random_.Range(-s, s));
}

void CameraShake::LateUpdate() {
  Advance(ignoreTimeScale ? scene.time.unscaledDeltaTime : scene.time.deltaTime);
}

}  // namespace tw::platform
