#pragma once

// Bullet's height field with its samples held beside it. Only the physics sources include this.

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/bullet_memory.h"

namespace tw::platform {

namespace detail {
struct HeightSamples {
  // A shape may be built with no world about: this links Bullet's allocator in with it (it is in
  // place from the program's start).
  explicit HeightSamples(std::vector<float> h) : heights(std::move(h)) { InstallBulletMemory(); }
  std::vector<float> heights;
};
}  // namespace detail

// The shape reads its samples in place, so it owns a copy of them. Coordinates here are the
// shape's own (centred on its bounds, scaled), as Bullet places its triangles.
class HeightfieldShape : private detail::HeightSamples, public btHeightfieldTerrainShape {
 public:
  HeightfieldShape(int columns, int rows, std::vector<float> heights, float minHeight, float maxHeight);

  // The shape as ours, or null: told by a mark it carries rather than a type lookup, which the
  // trigger tests would pay for each sphere near the floor.
  static const HeightfieldShape* Of(const btCollisionShape* shape) {
    return shape && shape->getShapeType() == TERRAIN_SHAPE_PROXYTYPE && shape->getUserIndex() == kMark
               ? static_cast<const HeightfieldShape*>(shape)
               : nullptr;
  }

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  // The height of grid point (column, row), as getVertex places it.
  btScalar LocalHeight(int column, int row) const {
    return (heights[static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column)] -
            m_localOrigin.getY()) *
           m_localScaling.getY();
  }
  // Grid coordinates (column, row as reals) of a local point.
  btScalar GridX(btScalar x) const { return x / m_localScaling.getX() + btScalar(0.5) * m_width; }
  btScalar GridZ(btScalar z) const { return z / m_localScaling.getZ() + btScalar(0.5) * m_length; }

  btVector3 Vertex(int column, int row) const;

  enum class Answer { Apart, Overlapping, Unsure };
  // Whether a sphere (centre local to the shape) reaches into the surface's triangles: the cells
  // under it are walked in place, a block of cells or a cell skipped when its bounds are out of
  // reach. Unsure where Bullet's own walk should answer (very large spheres, other cell splits).
  Answer SphereTest(const btVector3& center, btScalar radius) const {
    return SphereTest(center, radius, nullptr);
  }
  // The same, and how far the centre may move with the answer kept (zero when not known): every
  // triangle is at least that much farther than the radius when apart, or one is that much nearer
  // when overlapping.
  Answer SphereTest(const btVector3& center, btScalar radius, btScalar* slack) const;
  // Told apart from every other height field built in this run, even one at the same address.
  uint64_t Serial() const { return serial_; }

  // Bullet's walk over the triangles under a box, with the same triangles in the same order and
  // the same vertices, bit for bit; it reads the samples in place and passes over a block of
  // cells, or a cell, whose heights lie outside the box's, which Bullet would test triangle by
  // triangle.
  void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                           const btVector3& aabbMax) const override;

  // Bullet's own height field over the same samples, scaling and margin, with none of our
  // shortcuts: what plain Bullet would do with this terrain. It reads this shape's samples, so
  // it must not outlive it.
  std::unique_ptr<btHeightfieldTerrainShape> PlainCopy() const;

 private:
  // Cells per side of a block whose height range is kept: most spheres near a sea floor are
  // well above it, and a block's range settles them without reading its cells' heights.
  static constexpr int kBlock = 8;
  static constexpr int kMark = 0x48464c44;
  struct HeightRange {
    float lo;
    float hi;
  };
  // The local height Bullet gives a sample, its own way.
  btScalar UpOf(float sample) const { return (sample - m_localOrigin.getY()) * m_localScaling.getY(); }
  uint64_t serial_;
  int columns_;
  int rows_;
  bool finite_ = true;  // every sample a number: the shortcuts' bounds hold
  int blockColumns_;
  std::vector<HeightRange> blocks_;  // the samples' own range over each block's vertices, row by row
};

}  // namespace tw::platform
