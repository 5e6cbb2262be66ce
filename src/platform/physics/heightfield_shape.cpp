#include "platform/physics/heightfield_shape.h"

#include <algorithm>
#include <cmath>

namespace tw::platform {

HeightfieldShape::HeightfieldShape(int columns, int rows, std::vector<float> h, float minHeight,
                                   float maxHeight)
    : HeightSamples(std::move(h)),
      btHeightfieldTerrainShape(columns, rows, heights.data(), minHeight, maxHeight, 1, false),
      columns_(columns),
      rows_(rows) {}

void HeightfieldShape::HeightRange(int c0, int c1, int r0, int r1, btScalar& lo, btScalar& hi) const {
  c0 = std::clamp(c0, 0, columns_ - 1);
  c1 = std::clamp(c1, 0, columns_ - 1);
  r0 = std::clamp(r0, 0, rows_ - 1);
  r1 = std::clamp(r1, 0, rows_ - 1);
  float rawLo = heights[static_cast<size_t>(r0) * static_cast<size_t>(columns_) + static_cast<size_t>(c0)];
  float rawHi = rawLo;
  for (int r = r0; r <= r1; ++r) {
    const float* row = heights.data() + static_cast<size_t>(r) * static_cast<size_t>(columns_);
    for (int c = c0; c <= c1; ++c) {
      rawLo = std::min(rawLo, row[c]);
      rawHi = std::max(rawHi, row[c]);
    }
  }
  lo = (rawLo - m_localOrigin.getY()) * m_localScaling.getY();
  hi = (rawHi - m_localOrigin.getY()) * m_localScaling.getY();
  if (lo > hi) std::swap(lo, hi);  // a mirrored field
}

HeightfieldShape::Answer HeightfieldShape::SphereTest(const btVector3& center, btScalar radius) const {
  const btScalar sx = std::abs(m_localScaling.getX());
  const btScalar sz = std::abs(m_localScaling.getZ());
  if (!(sx > 0) || !(sz > 0) || !(radius > 0)) return Answer::Unsure;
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
  if (rx > 64 || rz > 64) return Answer::Unsure;  // too many points to be worth reading
  const int c0 = static_cast<int>(std::floor(gx - rx));
  const int c1 = static_cast<int>(std::ceil(gx + rx));
  const int r0 = static_cast<int>(std::floor(gz - rz));
  const int r1 = static_cast<int>(std::ceil(gz + rz));
  btScalar lo = 0;
  btScalar hi = 0;
  HeightRange(c0, c1, r0, r1, lo, hi);
  // Every triangle under the sphere lies between the lowest and highest point.
  if (center.getY() - radius >= hi || center.getY() + radius <= lo) return Answer::Apart;
  if (gx >= 0 && gz >= 0 && gx <= lastX && gz <= lastZ) {
    // The surface point straight above or below the centre lies in its cell's height range.
    const int c = std::min(static_cast<int>(gx), columns_ - 2);
    const int r = std::min(static_cast<int>(gz), rows_ - 2);
    btScalar cellLo = 0;
    btScalar cellHi = 0;
    HeightRange(c, c + 1, r, r + 1, cellLo, cellHi);
    if (std::max(std::abs(center.getY() - cellLo), std::abs(center.getY() - cellHi)) < radius)
      return Answer::Overlapping;
  }
  return Answer::Unsure;
}

}  // namespace tw::platform
