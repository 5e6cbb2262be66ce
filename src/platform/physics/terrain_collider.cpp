/*
 * Keeps a grid of heights and serves it in two ways: as a Bullet shape for the physics, and as a
 * direct lookup of the surface under a point. SetHeights must succeed first; until then there is
 * no shape and SurfaceAt returns false. Both uses read the same grid, so they must agree on cell
 * size, origin and the diagonal that splits each cell.
 */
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
  // Written as !(x > 0) so that NaN is refused too.
  if (!(cellSizeX > 0.0f) || !(cellSizeZ > 0.0f) || !std::isfinite(cellSizeX) || !std::isfinite(cellSizeZ)) {
    return false;
  }
  float lo = heights[0];
  float hi = heights[0];
  for (float h : heights) {
    // Nothing is stored until the whole list has passed, which is what keeps the old field on a
    // refusal.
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
  // The shape key is made from the version, so it must change before the world is asked to
  // refresh.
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
  // The shape is built from counts and heights alone, so the cell sizes enter through the scaling.
  shape->setLocalScaling(btVector3(cellX_ * scale.x, scale.y, cellZ_ * scale.z));
  return shape;
}

bool TerrainCollider::SurfaceAt(float x, float z, glm::vec3& point, glm::vec3& normal) const {
  const int columns = columns_;
  const int rows = rows_;
  const std::vector<float>& h = heights_;
  if (columns < 2 || rows < 2 || h.size() != static_cast<size_t>(columns) * static_cast<size_t>(rows))
    return false;
  const Transform& t = transform;
  const glm::vec3 local = t.InverseTransformPoint({x, t.Position().y, z}) - center;
  const float cellX = cellX_;
  const float cellZ = cellZ_;
  const float gx = local.x / cellX;
  const float gz = local.z / cellZ;
  if (!(gx >= 0.0f && gz >= 0.0f && gx <= static_cast<float>(columns - 1) &&
        gz <= static_cast<float>(rows - 1)))
    return false;
  // The far edge belongs to the last cell: with 5 columns, gx = 4 gives c = 3 and fx = 1, so c + 1
  // stays inside the grid.
  const int c = std::min(static_cast<int>(gx), columns - 2);
  const int r = std::min(static_cast<int>(gz), rows - 2);
  const float fx = gx - static_cast<float>(c);
  const float fz = gz - static_cast<float>(r);
  auto at = [&](int column, int row) {
    return h[static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column)];
  };
  const float h00 = at(c, r);
  const float h10 = at(c + 1, r);
  const float h01 = at(c, r + 1);
  const float h11 = at(c + 1, r + 1);
  // The physics splits each cell along the diagonal from (c + 1, r) to (c, r + 1).
  float y;
  float slopeX;
  float slopeZ;
  // With h00 = 0, h10 = 1, h01 = 2 and h11 = 5, the point (0.25, 0.25) gives 0.75 from the first
  // triangle and (0.75, 0.75) gives 3.25 from the second.
  if (fx + fz <= 1.0f) {
    y = h00 + (h10 - h00) * fx + (h01 - h00) * fz;
    slopeX = (h10 - h00) / cellX;
    slopeZ = (h01 - h00) / cellZ;
  } else {
    y = h11 + (h01 - h11) * (1.0f - fx) + (h10 - h11) * (1.0f - fz);
    slopeX = (h11 - h01) / cellX;
    slopeZ = (h11 - h10) / cellZ;
  }
  point = t.TransformPoint(glm::vec3(local.x, y, local.z) + center);
  const glm::vec3 alongX = t.TransformVector({1.0f, slopeX, 0.0f});
  const glm::vec3 alongZ = t.TransformVector({0.0f, slopeZ, 1.0f});
  // In this order a flat field gives +y; a mirroring scale can turn it over, so the sign is
  // settled below.
  normal = glm::cross(alongZ, alongX);
  const float length = glm::length(normal);
  if (!(length > 1e-6f)) return false;
  normal /= length;
  if (normal.y < 0.0f) normal = -normal;
  return std::isfinite(point.y);
}

}  // namespace tw::platform
