/*
 * Gathers what the game asks of a body between physics steps and ties the body to the scene's
 * PhysicsWorld. Pushes are added to sums in BodyState, one for each mode, which SyncBeforeStep
 * turns into velocity and then clears. Moves are stored as targets for the same step. Non-finite
 * pushes and targets are dropped on the way in, since one would spoil a whole sum.
 */
#include "platform/physics/rigidbody.h"

#include <cmath>

#include "platform/core/math.h"
#include "platform/data/field_list.h"
#include "platform/physics/bullet_state.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene.h"

namespace tw::platform {

void Rigidbody::Describe(FieldList<Rigidbody>& f) {
  f.Add("mass", &Rigidbody::mass).Min(0);
  f.Add("drag", &Rigidbody::drag).Min(0);
  f.Add("angularDrag", &Rigidbody::angularDrag).Min(0);
  f.Add("useGravity", &Rigidbody::useGravity);
  f.Add("isKinematic", &Rigidbody::isKinematic);
}

Rigidbody::Rigidbody() : state_(std::make_unique<BodyState>()) {}

Rigidbody::~Rigidbody() {
  // world_ stays set after OnDisable, so RemoveBody can be called here for a body that was already
  // taken out.
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
  // Looked up once and kept while disabled; without a PhysicsWorld in the scene the body is never
  // added to one.
  if (!world_) world_ = scene.GetSystem<PhysicsWorld>();
  if (world_) world_->AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->RemoveBody(*this);
}

namespace {

// Where a push of the given mode is summed until the step: a force, an acceleration, an impulse
// or a change of velocity; none for a mode there is not.
glm::vec3* SumOf(ForceMode mode, glm::vec3& force, glm::vec3& acceleration, glm::vec3& impulse,
                 glm::vec3& velocityChange) {
  switch (mode) {
    case ForceMode::Force:
      return &force;
    case ForceMode::Acceleration:
      return &acceleration;
    case ForceMode::Impulse:
      return &impulse;
    case ForceMode::VelocityChange:
      return &velocityChange;
  }
  return nullptr;
}

}  // namespace

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (!math::IsFinite(force)) return;
  BodyState& s = *state_;
  // With mass 2 and a step of 0.02, a push of 10 adds, before drag, 0.1 to the velocity as Force,
  // 0.2 as Acceleration, 5 as Impulse and 10 as VelocityChange.
  if (glm::vec3* sum = SumOf(mode, s.force, s.acceleration, s.impulse, s.velocityChange)) *sum += force;
}

void Rigidbody::AddRelativeForce(const glm::vec3& force, ForceMode mode) {
  // The rotation is taken at the call, so turning the object before the step does not redirect the
  // push.
  AddForce(transform.Rotation() * force, mode);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (!math::IsFinite(torque)) return;
  BodyState& s = *state_;
  if (glm::vec3* sum =
          SumOf(mode, s.torque, s.angularAcceleration, s.angularImpulse, s.angularVelocityChange)) {
    *sum += torque;
  }
}

void Rigidbody::AddRelativeTorque(const glm::vec3& torque, ForceMode mode) {
  AddTorque(transform.Rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode) {
  // Both are checked before either push, or a bad position would leave the force applied without
  // its torque.
  if (!math::IsFinite(force) || !math::IsFinite(position)) return;
  AddForce(force, mode);
  AddTorque(glm::cross(position - transform.Position(), force), mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, const glm::vec3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
  if (!std::isfinite(explosionForce) || !std::isfinite(radius) || !std::isfinite(upwardsModifier) ||
      !math::IsFinite(position)) {
    return;
  }
  // Lowering the centre changes the distance as well as the direction. For a body 4 along z from
  // position, upwardsModifier 3 gives offset (0, 3, 4) and distance 5; radius 10 then halves a
  // force of 100, giving (0, 30, 40).
  const glm::vec3 origin = position - glm::vec3(0.0f, upwardsModifier, 0.0f);
  const glm::vec3 offset = transform.Position() - origin;
  const float distance = glm::length(offset);
  float falloff = 1.0f;
  if (radius > 0.0f) {
    // Past the radius the falloff would turn negative and pull the body inwards.
    if (distance >= radius) return;
    falloff = 1.0f - distance / radius;
  }
  // A body right at the centre is thrown straight up.
  const glm::vec3 dir = distance > 1e-6f ? offset / distance : glm::vec3(0.0f, 1.0f, 0.0f);
  AddForce(dir * (explosionForce * falloff), mode);
}

void Rigidbody::MovePosition(const glm::vec3& position) {
  if (!math::IsFinite(position)) return;
  // Only the latest target before a step counts.
  state_->hasMovePosition = true;
  state_->movePosition = position;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
  const float len = glm::length(rotation);
  if (!std::isfinite(len) || len < 1e-6f) return;
  state_->hasMoveRotation = true;
  state_->moveRotation = rotation / len;
}

}  // namespace tw::platform
