/*
 * Blends position and, if asked, rotation toward the target by a clamped share of the remaining
 * gap, so the motion slows as the gap closes.
 */
#include "platform/effects/smooth_follow.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene.h"

namespace tw::platform {

namespace {
// At damping 3 a 0.02 s frame gives 0.06; the cap at 1 keeps a long frame from overshooting.
float Step(float dt, float damping) {
  const float k = dt * damping;
  return std::isfinite(k) ? std::clamp(k, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

void SmoothFollow::Follow(float dt) {
  GameObject* t = target.Get();
  if (!t || t->IsDestroyed()) return;
  transform.SetPosition(glm::mix(transform.Position(), t->transform.Position() + offset, Step(dt, damping)));
  if (rotationDamping > 0.0f) {
    transform.SetRotation(
        glm::slerp(transform.Rotation(), t->transform.Rotation(), Step(dt, rotationDamping)));
  }
}

void SmoothFollow::LateUpdate() { Follow(scene.time.deltaTime); }

}  // namespace tw::platform
