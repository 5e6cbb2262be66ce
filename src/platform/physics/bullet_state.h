#pragma once

// The Bullet side of colliders and bodies. Only the physics sources include this.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "platform/physics/physics_layers.h"
#include "platform/physics/rigidbody_constraints.h"

namespace tw::platform {

class Collider;
class Rigidbody;
class Transform;

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat FromBt(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// Every Bullet object's user pointer leads back to its owner: a collider (low bit clear) or a
// body (low bit set). Child shapes of a body's compound point at their collider.
inline void* TagOf(Collider* c) { return c; }
inline void* TagOf(Rigidbody* b) { return reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(b) | 1u); }
inline Collider* TaggedCollider(const btCollisionObject* o) {
  auto p = reinterpret_cast<uintptr_t>(o->getUserPointer());
  return (p & 1u) ? nullptr : reinterpret_cast<Collider*>(p);
}
inline Rigidbody* TaggedBody(const btCollisionObject* o) {
  auto p = reinterpret_cast<uintptr_t>(o->getUserPointer());
  return (p & 1u) ? reinterpret_cast<Rigidbody*>(p & ~uintptr_t{1}) : nullptr;
}

// Aligned so that what the step reads of every collider, at the front, is one cache line.
struct alignas(64) ColliderState {
  // What the Bullet side was built from; a difference means rebuild or move.
  std::array<float, 4> params{};
  glm::vec3 scale{1.0f};
  glm::vec3 center{0.0f};
  uint64_t stamp = 0;
  const Transform* bodyTransform = nullptr;  // its body's, where the stamp's chain stops
  int bodySlot = -1;  // a part's body's place in the world's list of bodies, where its moves are marked
  uint8_t layer = 0;
  bool trigger = false;
  bool built = false;
  uint32_t id = 0;  // registration order: sorts pairs and events deterministically
  bool registered = false;
  size_t listIndex = 0;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // its own object, unless it is a part of a body's compound
  bool objectInWorld = false;
  btCollisionWorld* home = nullptr;                // the world its object is in, while it is in one
  Rigidbody* body = nullptr;                       // the body it moves with
  size_t memberIndex = 0;                          // its place among the body's members
  int partIndex = -1;                              // its slot in the body's compound
  btTransform local = btTransform::getIdentity();  // relative to the body, when it has one
  FilterEntry filter;
  // A sphere's last answer against a height field, kept while its centre stays within the slack
  // the answer came with (in the field's frame, at the same radius, against the same field).
  struct FieldAnswer {
    uint64_t field = 0;  // the field's serial; none is 0
    btVector3 center{0, 0, 0};
    btScalar radius = 0;
    btScalar slack = 0;
    bool overlapping = false;
  } fieldAnswer;
  // Kept from the last detach, so that switching a collider off and on again (a bite, an animal
  // back from its pool) builds nothing: the shape while it matches what it was built from, and
  // the object whenever the collider needs one of its own.
  std::unique_ptr<btCollisionShape> spareShape;
  std::array<float, 4> spareParams{};
  glm::vec3 spareScale{1.0f};
  std::unique_ptr<btCollisionObject> spareObject;
  bool parked = false;  // switched off, its object left in the triggers' world for its return
  // Riding on a body: the world's round of steps in which the game last placed its object
  // itself (attached, moved on its body). It keeps that place until the next step.
  uint64_t placedInRound = 0;
};

struct BodyState {
  // Room for an animal's colliders from the start, so that its first time out takes nothing from the heap.
  BodyState() { members.reserve(8); }
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<Collider*> parts;    // the compound's children, in its order
  std::vector<Collider*> members;  // every collider that moves with it, parts and riders, in no order
  // Where Bullet's body sits relative to the object: a lone part's pose, else the object's origin.
  btTransform offset = btTransform::getIdentity();
  btTransform toObject = btTransform::getIdentity();  // offset's inverse, kept with it
  void SetOffset(const btTransform& o) {
    offset = o;
    toObject = o.inverse();
  }
  bool registered = false;
  // In Bullet's solid world. A moving body with no solid part has nothing there to meet: it is
  // stepped apart, as Bullet would step it.
  bool inBullet = false;
  uint32_t id = 0;  // from its first registration on, never another body's: the trigger list knows it by it
  size_t listIndex = 0;
  FilterEntry filter;
  bool partsChanged = true;  // mass properties and filter need a refresh
  bool partsMoved = false;   // only parts' poses changed: the compound has its bounds already
  bool paired = false;       // stepped since it joined the world, so the broadphase may hold pairs of it
  // Applied settings.
  bool kinematic = false;
  float mass = -1.0f;
  const btCollisionShape* massShape = nullptr;  // the shape its inertia was found for
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  // Pending pushes, summed per mode until the step.
  glm::vec3 force{0.0f}, acceleration{0.0f}, impulse{0.0f}, velocityChange{0.0f};
  glm::vec3 torque{0.0f}, angularAcceleration{0.0f}, angularImpulse{0.0f}, angularVelocityChange{0.0f};
  bool hasMovePosition = false;
  bool hasMoveRotation = false;
  glm::vec3 movePosition{0.0f};
  glm::quat moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
  // This step.
  glm::vec3 stepVelocity{0.0f};  // velocity it met contacts with
  btTransform objectPose;        // where its object is after the step: its triggers ride on it
  btVector3 frozenOrigin;
  btQuaternion frozenRotation;
};

}  // namespace tw::platform
