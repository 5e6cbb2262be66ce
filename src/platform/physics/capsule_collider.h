#pragma once

#include "platform/physics/collider.h"

namespace tw::platform {

// A capsule along one local axis: direction 0 is x, 1 is y, 2 is z. The height includes both caps;
// a height below twice the radius gives a sphere.
class CapsuleCollider : public Collider {
 public:
  static void Describe(FieldList<CapsuleCollider>& f) {
    f.Include<Collider>();
    f.Add("radius", &CapsuleCollider::radius).Min(0);
    f.Add("height", &CapsuleCollider::height).Min(0);
    f.Add("direction", &CapsuleCollider::direction).Range(0, 2);
  }

  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  std::string_view TypeName() const override { return "CapsuleCollider"; }

 protected:
  ShapeKey ShapeParams() const override { return {radius, height, static_cast<float>(direction), 0.0f}; }
  std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
};

}  // namespace tw::platform
