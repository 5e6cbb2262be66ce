/*
 * Counts down to random strikes and fades the flash of the latest one; strikes made by call share
 * that flash but leave the countdown alone.
 */
#include "platform/effects/lightning_strike.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene.h"

namespace tw::platform {

void LightningStrike::SetAutoStrike(bool on) {
  // Only switching from off to on draws a wait, so repeated calls don't postpone the pending
  // strike.
  if (on && !autoStrike_) DrawNextWait();
  autoStrike_ = on;
}

void LightningStrike::DrawNextWait() {
  float lo = std::isfinite(minInterval) ? std::max(minInterval, 0.05f) : 3.0f;
  float hi = std::isfinite(maxInterval) ? std::max(maxInterval, lo) : lo;
  untilNext_ = random_.Range(lo, hi);
}

void LightningStrike::Strike(const glm::vec3& position) {
  age_ = 0.0f;
  position_ = position;
  if (onStrike) onStrike(position);
}

float LightningStrike::Intensity() const {
  if (!IsFlashing() || !(flashDuration > 0.0f)) return 0.0f;
  // Halfway through the flash left is 0.5, so a quarter of the peak remains.
  const float left = 1.0f - age_ / flashDuration;
  return peakIntensity * left * left;
}

void LightningStrike::Advance(float dt) {
  if (!std::isfinite(dt) || dt <= 0.0f) return;
  age_ += dt;
  if (!autoStrike_) return;
  untilNext_ -= dt;
  if (untilNext_ > 0.0f) return;
  const float r = std::isfinite(strikeRadius) ? std::max(strikeRadius, 0.0f) : 0.0f;
  const glm::vec3 at = transform.Position() + glm::vec3(random_.Range(-r, r), 0.0f, random_.Range(-r, r));
  // Drawn before the callback runs, so a wait restarted from onStrike isn't overwritten.
  DrawNextWait();
  Strike(at);
}

void LightningStrike::Update() { Advance(scene.time.deltaTime); }

}  // namespace tw::platform
