#pragma once

#include <vector>

#include "platform/physics/collider.h"

namespace tw::platform {

// A static triangle mesh in the object's local space. Static: it never moves with a body.
class MeshCollider : public Collider {
 public:
  // Three indices per triangle. Bad input (an index out of range, a count not a multiple of three,
  // a non-finite vertex) is refused and the previous mesh is kept.
  bool SetMesh(std::vector<glm::vec3> vertices, std::vector<int> indices);
  size_t TriangleCount() const { return indices_.size() / 3; }

  std::string_view TypeName() const override { return "MeshCollider"; }

 protected:
  ShapeKey ShapeParams() const override { return {static_cast<float>(version_), 0.0f, 0.0f, 0.0f}; }
  std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
  bool IsStaticOnly() const override { return true; }

 private:
  std::vector<glm::vec3> vertices_;
  std::vector<int> indices_;
  int version_ = 0;
};

}  // namespace tw::platform
