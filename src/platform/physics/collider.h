#pragma once

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string_view>
#include "platform/data/field_list.h"

#include "platform/physics/collision.h"
#include "platform/scene/component.h"

class btCollisionShape;

namespace tw::platform {

class PhysicsWorld;
class Rigidbody;
struct ColliderState;

// A collision volume on an object. Solid colliders on a body move with it and take part in its
// contacts; trigger colliders report overlaps through OnTriggerEnter/OnTriggerExit instead.
// The fields may change at any time; the world picks them up at its next step.
// The collider sits on its object's layer and moves with the Rigidbody on its object or its
// nearest parent. With no PhysicsWorld in the scene it does nothing.
class Collider : public Component {
 public:
  static void Describe(FieldList<Collider>& f) {
    f.Add("isTrigger", &Collider::isTrigger);
    f.Add("center", &Collider::center);
  }

  Collider();
  ~Collider() override;

  bool isTrigger = false;
  glm::vec3 center{0.0f};  // local to the object

  Rigidbody* AttachedRigidbody() const;
  std::string_view TypeName() const override { return "Collider"; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  using ShapeKey = std::array<float, 4>;
  // The fields that give the shape its size; a change rebuilds the shape.
  virtual ShapeKey ShapeParams() const = 0;
  // The shape for the current fields at an absolute world scale; null when there is nothing to build.
  virtual std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const = 0;
  // Terrain and meshes are static: they never join a body, even under one.
  virtual bool IsStaticOnly() const { return false; }
  // Where the shape's own origin sits, local to the object, before center is added.
  virtual glm::vec3 ShapeOffset() const { return glm::vec3(0.0f); }

 private:
  friend class PhysicsWorld;
  std::unique_ptr<ColliderState> state_;
  PhysicsWorld* world_ = nullptr;
};

}  // namespace tw::platform
