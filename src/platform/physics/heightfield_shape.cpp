#include "platform/physics/heightfield_shape.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/closest_on_triangle.h"

namespace tw::platform {

HeightfieldShape::HeightfieldShape(int columns, int rows, std::vector<float> h, float minHeight,
                                   float maxHeight)
    : HeightSamples(std::move(h)),
      btHeightfieldTerrainShape(columns, rows, heights.data(), minHeight, maxHeight, 1, false),
      columns_(columns),
      rows_(rows) {}

btVector3 HeightfieldShape::Vertex(int column, int row) const {
  return btVector3((static_cast<btScalar>(column) - btScalar(0.5) * m_width) * m_localScaling.getX(),
                   LocalHeight(column, row),
                   (static_cast<btScalar>(row) - btScalar(0.5) * m_length) * m_localScaling.getZ());
}

HeightfieldShape::Answer HeightfieldShape::SphereTest(const btVector3& center, btScalar radius) const {
  const btScalar sx = m_localScaling.getX();
  const btScalar sz = m_localScaling.getZ();
  // Bullet's own walk handles mirrored grids and other quadrilateral splits.
  if (!(sx > 0) || !(sz > 0) || !(radius > 0) || m_flipQuadEdges || m_useDiamondSubdivision ||
      m_useZigzagSubdivision) {
    return Answer::Unsure;
  }
  const btScalar gx = GridX(center.getX());
  const btScalar gz = GridZ(center.getZ());
  const btScalar rx = radius / sx;
  const btScalar rz = radius / sz;
  if (!std::isfinite(gx) || !std::isfinite(gz) || !std::isfinite(rx) || !std::isfinite(rz))
    return Answer::Unsure;
  const btScalar lastX = static_cast<btScalar>(columns_ - 1);
  const btScalar lastZ = static_cast<btScalar>(rows_ - 1);
  // No triangle lies beyond the grid's edge.
  if (gx + rx < 0 || gz + rz < 0 || gx - rx > lastX || gz - rz > lastZ) return Answer::Apart;
  if (rx > 64 || rz > 64) return Answer::Unsure;  // too many cells to be worth walking here
  const int c0 = std::max(static_cast<int>(std::floor(gx - rx)), 0);
  const int c1 = std::min(static_cast<int>(std::floor(gx + rx)), columns_ - 2);
  const int r0 = std::max(static_cast<int>(std::floor(gz - rz)), 0);
  const int r1 = std::min(static_cast<int>(std::floor(gz + rz)), rows_ - 2);
  const btScalar r2 = radius * radius;
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      // The cell's triangles lie within its footprint and its corners' heights: skip it when
      // that box is out of reach.
      const btScalar dx = std::max({btScalar(c) - gx, gx - btScalar(c + 1), btScalar(0)}) * sx;
      const btScalar dz = std::max({btScalar(r) - gz, gz - btScalar(r + 1), btScalar(0)}) * sz;
      const btScalar h00 = LocalHeight(c, r);
      const btScalar h10 = LocalHeight(c + 1, r);
      const btScalar h01 = LocalHeight(c, r + 1);
      const btScalar h11 = LocalHeight(c + 1, r + 1);
      const btScalar lo = std::min({h00, h10, h01, h11});
      const btScalar hi = std::max({h00, h10, h01, h11});
      const btScalar dy = std::max({lo - center.getY(), center.getY() - hi, btScalar(0)});
      if (dx * dx + dy * dy + dz * dz >= r2) continue;
      // Bullet's split of a cell: (c, r) (c, r+1) (c+1, r), then (c+1, r) (c, r+1) (c+1, r+1).
      const btVector3 v00 = Vertex(c, r);
      const btVector3 v01 = Vertex(c, r + 1);
      const btVector3 v10 = Vertex(c + 1, r);
      const btVector3 v11 = Vertex(c + 1, r + 1);
      if ((ClosestOnTriangle(center, v00, v01, v10) - center).length2() < r2) return Answer::Overlapping;
      if ((ClosestOnTriangle(center, v10, v01, v11) - center).length2() < r2) return Answer::Overlapping;
    }
  }
  return Answer::Apart;
}

}  // namespace tw::platform
