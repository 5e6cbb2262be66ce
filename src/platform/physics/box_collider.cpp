/*
 * Builds Bullet's box shape from half the scaled edge lengths, giving no shape if one of them
 * isn't finite.
 */
#include "platform/physics/box_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_state.h"

namespace tw::platform {

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const glm::vec3& scale) const {
  glm::vec3 half = glm::abs(size) * scale * 0.5f;
  for (int i = 0; i < 3; ++i) {
    if (!std::isfinite(half[i])) return nullptr;
    // A flat side keeps a sliver of thickness.
    half[i] = std::max(half[i], 1e-4f);
  }
  return std::make_unique<btBoxShape>(ToBt(half));
}

}  // namespace tw::platform
