#pragma once

#include <vector>

#include "platform/physics/collider.h"

namespace tw::platform {

// A height field. The object's origin is the grid's first corner; column c, row r lies at local
// (c·cellSizeX, height, r·cellSizeZ). Static: it never moves with a body.
class TerrainCollider : public Collider {
 public:
  // heights holds rows × columns values, row after row. Bad input (fewer than 2 × 2 points, a
  // wrong count, a non-finite value or cell size) is refused and the previous field is kept.
  bool SetHeights(int columns, int rows, std::vector<float> heights, float cellSizeX = 1.0f,
                  float cellSizeZ = 1.0f);
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  // What the front-end draws.
  const std::vector<float>& Heights() const { return heights_; }
  float CellSizeX() const { return cellX_; }
  float CellSizeZ() const { return cellZ_; }
  // The field's triangle over world (x, z) as bodies meet it: its point there and its upward
  // normal. False off the field.
  bool SurfaceAt(float x, float z, glm::vec3& point, glm::vec3& normal) const;

  std::string_view TypeName() const override { return "TerrainCollider"; }

 protected:
  ShapeKey ShapeParams() const override { return {static_cast<float>(version_), 0.0f, 0.0f, 0.0f}; }
  std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
  bool IsStaticOnly() const override { return true; }
  glm::vec3 ShapeOffset() const override;

 private:
  std::vector<float> heights_;
  int columns_ = 0;
  int rows_ = 0;
  float cellX_ = 1.0f;
  float cellZ_ = 1.0f;
  float minHeight_ = 0.0f;
  float maxHeight_ = 0.0f;
  int version_ = 0;
};

}  // namespace tw::platform
