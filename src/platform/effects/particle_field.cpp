/*
 * Moves a multiplier toward a target of 0 or 1, a step per frame; the slow calls leave the
 * multiplier to the ramp, the immediate ones set it too.
 */
#include "platform/effects/particle_field.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene.h"

namespace tw::platform {

void ParticleField::SlowStart() {
  playing_ = true;
  target_ = 1.0f;
}

void ParticleField::SlowStop() { target_ = 0.0f; }

void ParticleField::StartNow() {
  playing_ = true;
  multiplier_ = target_ = 1.0f;
}

void ParticleField::StopNow() {
  playing_ = false;
  multiplier_ = target_ = 0.0f;
}

void ParticleField::Advance(float dt) {
  if (!playing_ || !std::isfinite(dt) || dt <= 0.0f) return;
  // With rampTime 2 a 0.1 s frame moves 0.05; without a usable ramp time one step of 1 covers the
  // whole range.
  const float step = std::isfinite(rampTime) && rampTime > 0.0f ? dt / rampTime : 1.0f;
  multiplier_ =
      multiplier_ < target_ ? std::min(multiplier_ + step, target_) : std::max(multiplier_ - step, target_);
  if (target_ == 0.0f && multiplier_ <= 0.0f) playing_ = false;
}

void ParticleField::Update() { Advance(scene.time.deltaTime); }

}  // namespace tw::platform
