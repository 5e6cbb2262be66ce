/*
 * Builds a Bullet sphere or capsule from radius, height and direction, with the scale folded into
 * the sizes; a non-finite size gives null.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_state.h"

namespace tw::platform {

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const glm::vec3& scale) const {
  const int axis = direction >= 0 && direction <= 2 ? direction : 1;
  float radial = 0.0f;
  for (int i = 0; i < 3; ++i) {
    if (i != axis) radial = std::max(radial, scale[i]);
  }
  const float r = std::max(std::abs(radius) * radial, 1e-4f);
  const float h = std::abs(height) * scale[axis];
  if (!std::isfinite(r) || !std::isfinite(h)) return nullptr;
  // Bullet's capsule height leaves out the caps: at scale 1, radius 0.5 and height 2 leave 1,
  // while height 1 leaves 0 and becomes a sphere.
  const float between = h - 2.0f * r;  // the straight part between the two caps
  if (!(between > 1e-4f)) return std::make_unique<btSphereShape>(r);
  switch (axis) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(r, between);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(r, between);
    default:
      return std::make_unique<btCapsuleShape>(r, between);
  }
}

}  // namespace tw::platform
