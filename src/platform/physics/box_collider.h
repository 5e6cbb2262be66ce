/*
 * Describes a box by its edge lengths, listed after the base collider's fields and reported
 * unscaled as its shape parameters.
 */
#pragma once

#include "platform/data/field_list.h"
#include "platform/physics/collider.h"

namespace tw::platform {

class BoxCollider : public Collider {
 public:
  static void Describe(FieldList<BoxCollider>& f) {
    f.Include<Collider>();
    f.Add("size", &BoxCollider::size).Min(0);
  }

  glm::vec3 size{1.0f};  // full edge lengths, local

  std::string_view TypeName() const override { return "BoxCollider"; }

 protected:
  // Scale is absent here, as BuildShape takes it separately; size (1, 2, 3) gives {1, 2, 3, 0}.
  ShapeKey ShapeParams() const override { return {size.x, size.y, size.z, 0.0f}; }
  std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
};

}  // namespace tw::platform
