/*
 * Builds the rotation that faces the target's offset point, then takes it whole or blends toward
 * it by a clamped share.
 */
#include "platform/effects/smooth_look_at.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"
#include "platform/scene/scene.h"

namespace tw::platform {

void SmoothLookAt::Turn(float dt) {
  GameObject* t = target.Get();
  if (!t || t->IsDestroyed()) return;
  const glm::vec3 dir = t->transform.Position() + targetOffset - transform.Position();
  // Almost on the point there is no usable direction, so the rotation stays as it is.
  if (glm::dot(dir, dir) < math::kEpsilon) return;
  const glm::quat look = math::LookRotation(dir);
  if (!smooth) {
    transform.SetRotation(look);
    return;
  }
  const float k = std::isfinite(dt * damping) ? std::clamp(dt * damping, 0.0f, 1.0f) : 0.0f;
  transform.SetRotation(glm::slerp(transform.Rotation(), look, k));
}

void SmoothLookAt::LateUpdate() { Turn(scene.time.deltaTime); }

}  // namespace tw::platform
