#pragma once

#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <vector>

#include "platform/physics/physics_layers.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/frame_system.h"

namespace tw::platform {

class Collider;
class Rigidbody;
class Scene;

// The physics of one scene, on Bullet. Add it with scene.AddSystem<PhysicsWorld>(scene); bodies
// and colliders find it themselves.
//
// Each physics step: settings and moved transforms are pushed to Bullet, Bullet steps once by
// exactly the step length, dynamic bodies are written back to their transforms, then trigger and
// collision events are found and dispatched, in the order of the colliders' creation.
//
// Triggers: a pair is two enabled colliders on active objects, at least one a trigger, at least one
// on a body (kinematic counts), not both on the same body, on layers that collide. Enter is sent
// when our own overlap test first sees a pair touching, leave when it no longer does: also when a
// collider is disabled or its object deactivated (at the next step), and at once when a collider
// is destroyed. Both sides' objects receive the other collider, and so does each body's object
// when it is another one; every component of the object gets the call, enabled or not, and the
// side that was disabled or deactivated hears its own leave too.
// Solid contacts send OnCollisionEnter the same way when two colliders start touching.
//
// Queries see colliders as of the last step (and those enabled since).
class PhysicsWorld : public FrameSystem {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void SetGravity(const glm::vec3& gravity);
  const glm::vec3& Gravity() const;

  // The layer-collision matrix, as scene data gives it.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;
  void SetLayerCollisionMatrix(const LayerCollisionMatrix& matrix);
  const LayerCollisionMatrix& LayerCollisions() const;

  // Closest hit along a ray (direction need not be unit length). Rays starting inside a
  // collider do not hit it.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
               float maxDistance = std::numeric_limits<float>::infinity(), LayerMask layerMask = kAllLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide,
               const Rigidbody* ignore = nullptr) const;
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction,
               float maxDistance = std::numeric_limits<float>::infinity(), LayerMask layerMask = kAllLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide) const;
  bool Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit,
                LayerMask layerMask = kAllLayers,
                QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide,
                const Rigidbody* ignore = nullptr) const;
  // A sphere swept along a ray; its first contact.
  bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                  float maxDistance = std::numeric_limits<float>::infinity(),
                  LayerMask layerMask = kAllLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide,
                  const Rigidbody* ignore = nullptr) const;
  // Colliders touching a sphere, appended to out in creation order; returns how many were added.
  int OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                    LayerMask layerMask = kAllLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide) const;

  void PhysicsStep(float stepLength) override;

  // A static collider's new shape (a height field, a mesh) takes effect now, so that queries see
  // it before the next step; colliders on bodies wait for the step as before.
  void RefreshShape(Collider& c);

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class PhysicsWorldProbe;  // what measurements and tests look at inside
  // The workings, apart from this face (physics_world_impl.h), and the parts of the step that
  // keep state of their own.
  class Impl;
  class TriggerStep;
  class ContactEvents;
  struct Event;

  // Called by the components.
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c, bool switchedOff = false);
  void DestroyCollider(Collider& c);  // its leaves, now
  void ForgetCollider(Collider& c);   // teardown: no callbacks
  void AddBody(Rigidbody& b);
  void RemoveBody(Rigidbody& b);

  std::unique_ptr<Impl> impl_;
};

}  // namespace tw::platform
