#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string_view>

#include "platform/physics/force_mode.h"
#include "platform/physics/rigidbody_constraints.h"
#include "platform/scene/component.h"

namespace tw::platform {

class PhysicsWorld;
template <class T>
class FieldList;
struct BodyState;

// A physics body: the colliders on its object and its children move with it. The fields are read
// at every physics step and velocity and angularVelocity are written back after it, so setting
// velocity between steps sets it for the next. Writing the object's transform teleports the body.
// A body never sleeps. With one solid collider its centre of mass is that collider's centre and
// velocity is the velocity there; with several, the object's origin.
class Rigidbody : public Component {
 public:
  static void Describe(FieldList<Rigidbody>& fields);
  Rigidbody();
  ~Rigidbody() override;

  float mass = 1.0f;
  float drag = 0.0f;  // each step, velocity /= 1 + drag·dt
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;  // moved only through its transform, MovePosition and MoveRotation
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  glm::vec3 velocity{0.0f};         // world, per second
  glm::vec3 angularVelocity{0.0f};  // world, radians per second

  // Forces and torques act at the next physics step; a kinematic body ignores them.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position,
                          ForceMode mode = ForceMode::Force);
  // A push away from position (lifted by upwardsModifier below the body), fading linearly to
  // nothing at radius; a radius of 0 reaches everywhere.
  void AddExplosionForce(float explosionForce, const glm::vec3& position, float radius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

  // A kinematic body moves there during the next step, pushing dynamic bodies on its way; a
  // dynamic one is placed there at the next step.
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);

  bool IsSleeping() const { return false; }
  std::string_view TypeName() const override { return "Rigidbody"; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  std::unique_ptr<BodyState> state_;
  PhysicsWorld* world_ = nullptr;
};

}  // namespace tw::platform
