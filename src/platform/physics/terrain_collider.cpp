#include "platform/physics/terrain_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_state.h"
#include "platform/physics/heightfield_shape.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene.h"

namespace tw::platform {
bool TerrainCollider::SetHeights(int columns, int rows, std::vector<float> heights, float cellSizeX,
                                 float cellSizeZ) {
  if (columns < 2 || rows < 2 || columns > 1 << 14 || rows > 1 << 14) return false;
  if (heights.size() != static_cast<size_t>(columns) * static_cast<size_t>(rows)) return false;
  if (!(cellSizeX > 0.0f) || !(cellSizeZ > 0.0f) || !std::isfinite(cellSizeX) || !std::isfinite(cellSizeZ)) {
    return false;
  }
  float lo = heights[0];
  float hi = heights[0];
  for (float h : heights) {
    if (!std::isfinite(h)) return false;
    lo = std::min(lo, h);
    hi = std::max(hi, h);
  }
  heights_ = std::move(heights);
  columns_ = columns;
  rows_ = rows;
  cellX_ = cellSizeX;
  cellZ_ = cellSizeZ;
  minHeight_ = lo;
  maxHeight_ = hi;
  ++version_;
  if (PhysicsWorld* world = scene.GetSystem<PhysicsWorld>()) world->RefreshShape(*this);
  return true;
}

glm::vec3 TerrainCollider::ShapeOffset() const {
  // Bullet centres a height field on its bounds; ours starts at the object's origin.
  return {0.5f * static_cast<float>(columns_ - 1) * cellX_, 0.5f * (minHeight_ + maxHeight_),
          0.5f * static_cast<float>(rows_ - 1) * cellZ_};
}

std::unique_ptr<btCollisionShape> TerrainCollider::BuildShape(const glm::vec3& scale) const {
  if (columns_ < 2 || rows_ < 2) return nullptr;
  auto shape = std::make_unique<HeightfieldShape>(columns_, rows_, heights_, minHeight_, maxHeight_);
  shape->setLocalScaling(btVector3(cellX_ * scale.x, scale.y, cellZ_ * scale.z));
  return shape;
}

}  // namespace tw::platform
