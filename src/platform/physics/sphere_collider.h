/*
 * Describes a sphere by one radius, which is both a listed field and the input to its shape.
 */
#pragma once

#include "platform/data/field_list.h"
#include "platform/physics/collider.h"

namespace tw::platform {

class SphereCollider : public Collider {
 public:
  static void Describe(FieldList<SphereCollider>& f) {
    f.Include<Collider>();
    f.Add("radius", &SphereCollider::radius).Min(0);
  }

  float radius = 0.5f;  // scaled by the largest axis of the object's scale

  std::string_view TypeName() const override { return "SphereCollider"; }

 protected:
  // The radius is the sphere's sole parameter besides the scale, so the other slots stay zero.
  ShapeKey ShapeParams() const override { return {radius, 0.0f, 0.0f, 0.0f}; }
  std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
};

}  // namespace tw::platform
