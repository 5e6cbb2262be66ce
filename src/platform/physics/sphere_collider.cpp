/*
 * Builds the Bullet sphere for a scaled object.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_state.h"

namespace tw::platform {

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const glm::vec3& scale) const {
  // Radius 0.5 under scale (1, 3, 2) gives 1.5; a zero radius becomes 1e-4.
  const float r = std::abs(radius) * std::max({scale.x, scale.y, scale.z});
  if (!std::isfinite(r)) return nullptr;
  return std::make_unique<btSphereShape>(std::max(r, 1e-4f));
}

}  // namespace tw::platform
