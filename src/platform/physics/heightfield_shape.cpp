#include "platform/physics/heightfield_shape.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/physics/closest_on_triangle.h"

namespace tw::platform {

namespace {
uint64_t NextSerial() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

HeightfieldShape::HeightfieldShape(int columns, int rows, std::vector<float> h, float minHeight,
                                   float maxHeight)
    : HeightSamples(std::move(h)),
      btHeightfieldTerrainShape(columns, rows, heights.data(), minHeight, maxHeight, 1, false),
      serial_(NextSerial()),
      columns_(columns),
      rows_(rows),
      blockColumns_(std::max(columns - 2, 0) / kBlock + 1) {
  setUserIndex(kMark);
  if (columns < 2 || rows < 2 || heights.size() != static_cast<size_t>(columns) * static_cast<size_t>(rows))
    return;
  finite_ = std::all_of(heights.begin(), heights.end(), [](float v) { return std::isfinite(v); });
  const int blockRows = (rows - 2) / kBlock + 1;
  blocks_.reserve(static_cast<size_t>(blockColumns_) * static_cast<size_t>(blockRows));
  for (int br = 0; br < blockRows; ++br) {
    for (int bc = 0; bc < blockColumns_; ++bc) {
      HeightRange range{heights[static_cast<size_t>(br * kBlock) * static_cast<size_t>(columns) +
                                static_cast<size_t>(bc * kBlock)],
                        0.0f};
      range.hi = range.lo;
      for (int r = br * kBlock; r <= std::min((br + 1) * kBlock, rows - 1); ++r) {
        for (int c = bc * kBlock; c <= std::min((bc + 1) * kBlock, columns - 1); ++c) {
          const float h =
              heights[static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c)];
          range.lo = std::min(range.lo, h);
          range.hi = std::max(range.hi, h);
        }
      }
      blocks_.push_back(range);
    }
  }
}

btVector3 HeightfieldShape::Vertex(int column, int row) const {
  return btVector3((static_cast<btScalar>(column) - btScalar(0.5) * m_width) * m_localScaling.getX(),
                   LocalHeight(column, row),
                   (static_cast<btScalar>(row) - btScalar(0.5) * m_length) * m_localScaling.getZ());
}

HeightfieldShape::Answer HeightfieldShape::SphereTest(const btVector3& center, btScalar radius,
                                                      btScalar* slack) const {
  if (slack) *slack = 0;
  const btScalar sx = m_localScaling.getX();
  const btScalar sz = m_localScaling.getZ();
  // Bullet's own walk handles mirrored grids and other quadrilateral splits.
  if (blocks_.empty() || !(sx > 0) || !(sz > 0) || !(radius > 0) || m_flipQuadEdges ||
      m_useDiamondSubdivision || m_useZigzagSubdivision) {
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
  // One cell more on each side when the answer's reach is wanted: then every triangle left out
  // is a cell beyond the radius.
  const int wider = slack ? 1 : 0;
  const int c0 = std::max(static_cast<int>(std::floor(gx - rx)) - wider, 0);
  const int c1 = std::min(static_cast<int>(std::floor(gx + rx)) + wider, columns_ - 2);
  const int r0 = std::max(static_cast<int>(std::floor(gz - rz)) - wider, 0);
  const int r1 = std::min(static_cast<int>(std::floor(gz + rz)) + wider, rows_ - 2);
  const btScalar r2 = radius * radius;
  // The nearest any triangle may be, squared: the cells walked and, beyond them, the walk's edge
  // (none on a side where the grid ends).
  btScalar nearest2 = SIMD_INFINITY;
  auto edge = [&](btScalar d) { nearest2 = std::min(nearest2, d * d); };
  if (c0 > 0) edge((gx - btScalar(c0)) * sx);
  if (c1 < columns_ - 2) edge((btScalar(c1 + 1) - gx) * sx);
  if (r0 > 0) edge((gz - btScalar(r0)) * sz);
  if (r1 < rows_ - 2) edge((btScalar(r1 + 1) - gz) * sz);
  // Rounding never turns an answer kept within the slack: it stays well inside the margin.
  auto keep = [&](btScalar reach) {
    if (slack && std::isfinite(reach))
      *slack = std::max(btScalar(0), reach * btScalar(0.99) - btScalar(1e-4));
  };
  const btScalar cy = center.getY();
  // How far the box over cells [x0, x1] x [z0, z1] and heights [lo, hi] is from the centre,
  // squared. A block's box holds each of its cells' boxes, so when it is out of reach so are they.
  auto reach = [&](int x0, int x1, int z0, int z1, btScalar lo, btScalar hi) {
    const btScalar dx = std::max({btScalar(x0) - gx, gx - btScalar(x1 + 1), btScalar(0)}) * sx;
    const btScalar dz = std::max({btScalar(z0) - gz, gz - btScalar(z1 + 1), btScalar(0)}) * sz;
    const btScalar dy = std::max({lo - cy, cy - hi, btScalar(0)});
    return dx * dx + dy * dy + dz * dz;
  };
  const btScalar oy = m_localOrigin.getY();
  const btScalar sy = m_localScaling.getY();
  for (int br = r0 / kBlock; br <= r1 / kBlock; ++br) {
    const int rs = std::max(r0, br * kBlock);
    const int re = std::min(r1, br * kBlock + kBlock - 1);
    for (int bc = c0 / kBlock; bc <= c1 / kBlock; ++bc) {
      const int cs = std::max(c0, bc * kBlock);
      const int ce = std::min(c1, bc * kBlock + kBlock - 1);
      const HeightRange& range =
          blocks_[static_cast<size_t>(br) * static_cast<size_t>(blockColumns_) + static_cast<size_t>(bc)];
      // As LocalHeight converts a sample; a mirrored scale swaps the ends.
      const btScalar a = (range.lo - oy) * sy;
      const btScalar b = (range.hi - oy) * sy;
      if (const btScalar d2 = reach(cs, ce, rs, re, std::min(a, b), std::max(a, b)); d2 >= r2) {
        nearest2 = std::min(nearest2, d2);
        continue;
      }
      for (int r = rs; r <= re; ++r) {
        for (int c = cs; c <= ce; ++c) {
          // The cell's triangles lie within its footprint and its corners' heights: skip it when
          // that box is out of reach.
          const btScalar h00 = LocalHeight(c, r);
          const btScalar h10 = LocalHeight(c + 1, r);
          const btScalar h01 = LocalHeight(c, r + 1);
          const btScalar h11 = LocalHeight(c + 1, r + 1);
          if (const btScalar d2 =
                  reach(c, c, r, r, std::min({h00, h10, h01, h11}), std::max({h00, h10, h01, h11}));
              d2 >= r2) {
            nearest2 = std::min(nearest2, d2);
            continue;
          }
          // Bullet's split of a cell: (c, r) (c, r+1) (c+1, r), then (c+1, r) (c, r+1) (c+1, r+1).
          const btVector3 v00 = Vertex(c, r);
          const btVector3 v01 = Vertex(c, r + 1);
          const btVector3 v10 = Vertex(c + 1, r);
          const btVector3 v11 = Vertex(c + 1, r + 1);
          for (const btScalar d2 : {(ClosestOnTriangle(center, v00, v01, v10) - center).length2(),
                                    (ClosestOnTriangle(center, v10, v01, v11) - center).length2()}) {
            if (d2 < r2) {
              keep(radius - std::sqrt(d2));
              return Answer::Overlapping;
            }
            nearest2 = std::min(nearest2, d2);
          }
        }
      }
    }
  }
  keep(std::sqrt(nearest2) - radius);
  return Answer::Apart;
}

namespace {

// A triangle's height range, found with the same comparisons as Bullet's.
btHeightfieldTerrainShape::Range RangeOf(btScalar a, btScalar b, btScalar c) {
  using Range = btHeightfieldTerrainShape::Range;
  if (a > b) {
    if (b > c) return Range(c, a);
    return a > c ? Range(b, a) : Range(b, c);
  }
  if (a > c) return Range(c, b);
  return b > c ? Range(a, b) : Range(a, c);
}

}  // namespace

void HeightfieldShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                           const btVector3& aabbMax) const {
  const bool plain = !m_flipQuadEdges && !m_useDiamondSubdivision && !m_useZigzagSubdivision &&
                     !m_flipTriangleWinding && m_upAxis == 1 && m_heightDataType == PHY_FLOAT;
  if (!plain || !finite_ || blocks_.empty()) {
    btHeightfieldTerrainShape::processAllTriangles(callback, aabbMin, aabbMax);
    return;
  }
  // The grid points nearest the box's corners, one more on each side, clamped to the grid: the
  // same arithmetic as Bullet's, so the same cells.
  const btVector3 inverse(1.f / m_localScaling[0], 1.f / m_localScaling[1], 1.f / m_localScaling[2]);
  btVector3 localMin = aabbMin * inverse;
  btVector3 localMax = aabbMax * inverse;
  localMin += m_localOrigin;
  localMax += m_localOrigin;
  int lo[3];
  int hi[3];
  quantizeWithClamp(lo, localMin, 0);
  quantizeWithClamp(hi, localMax, 1);
  const int x0 = std::max(lo[0] - 1, 0);
  const int x1 = std::min(hi[0] + 1, m_heightStickWidth - 1);
  const int z0 = std::max(lo[2] - 1, 0);
  const int z1 = std::min(hi[2] + 1, m_heightStickLength - 1);
  const Range up(aabbMin[1], aabbMax[1]);
  const btScalar left = -m_width / btScalar(2.0);
  const btScalar back = -m_length / btScalar(2.0);
  const btVector3& scale = m_localScaling;
  const float* samples = heights.data();
  const auto columns = static_cast<size_t>(m_heightStickWidth);
  auto vertex = [&](int x, int z, float sample) {
    btVector3 v(left + static_cast<btScalar>(x), sample - m_localOrigin.getY(),
                back + static_cast<btScalar>(z));
    v *= scale;
    return v;
  };
  for (int j = z0; j < z1; ++j) {
    const float* row = samples + static_cast<size_t>(j) * columns;
    const float* next = row + columns;
    const size_t blockRow = static_cast<size_t>(j / kBlock) * static_cast<size_t>(blockColumns_);
    for (int x = x0; x < x1;) {
      // A block whose heights all miss the box's holds no triangle Bullet would pass on.
      const HeightRange& block = blocks_[blockRow + static_cast<size_t>(x / kBlock)];
      const btScalar a = UpOf(block.lo);
      const btScalar b = UpOf(block.hi);
      if (!Range(std::min(a, b), std::max(a, b)).overlaps(up)) {
        x = (x / kBlock + 1) * kBlock;
        continue;
      }
      const btScalar y00 = UpOf(row[x]);
      const btScalar y01 = UpOf(next[x]);
      const btScalar y10 = UpOf(row[x + 1]);
      const btScalar y11 = UpOf(next[x + 1]);
      // The second triangle's range is taken over all four corners, as Bullet takes it; when
      // that misses, so do both.
      const Range first = RangeOf(y00, y01, y10);
      const Range both(btMin(first.min, y11), btMax(first.max, y11));
      if (both.overlaps(up)) {
        btVector3 v[3] = {vertex(x, j, row[x]), vertex(x, j + 1, next[x]), vertex(x + 1, j, row[x + 1])};
        if (first.overlaps(up)) callback->processTriangle(v, 2 * x, j);
        v[0] = v[2];
        v[2] = vertex(x + 1, j + 1, next[x + 1]);
        callback->processTriangle(v, 2 * x + 1, j);
      }
      ++x;
    }
  }
}

std::unique_ptr<btHeightfieldTerrainShape> HeightfieldShape::PlainCopy() const {
  auto copy = std::make_unique<btHeightfieldTerrainShape>(m_heightStickWidth, m_heightStickLength,
                                                          heights.data(), m_minHeight, m_maxHeight, 1, false);
  copy->setLocalScaling(m_localScaling);
  copy->setMargin(getMargin());
  return copy;
}

}  // namespace tw::platform
