#pragma once

// The physics world's workings. Only the physics sources include this. The step runs in phases,
// each in its files: body sync (physics_world_sync.cpp), Bullet's own step, the trigger step
// (trigger_step.h) over our overlap tests (overlap_tests.h), contact events (contact_events.h),
// then the events go out (physics_event.h). Queries are in physics_world_queries.cpp; building
// the Bullet side of colliders and bodies in physics_world_building.cpp; Bullet's worlds themselves
// in bullet_worlds.h; registration, layers and the step's order in physics_world.cpp.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/physics/bullet_state.h"
#include "platform/physics/contact_events.h"
#include "platform/physics/overlap_tests.h"
#include "platform/physics/physics_event.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/trigger_step.h"
#include "platform/scene/transform.h"

namespace tw::platform {

class GameObject;

// Rays and sweeps without an end stop here.
constexpr float kFarthestQuery = 1.0e6f;

inline uint64_t PairKey(uint32_t a, uint32_t b) {
  return a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a;
}

// Changes when the transform or any of its parents up to stop changes, or the chain is re-linked.
inline uint64_t ChainStamp(const Transform& t, const Transform* stop) {
  uint64_t h = 1469598103934665603ull;
  for (const Transform* p = &t; p && p != stop; p = p->Parent()) {
    h = (h ^ p->ChangeCount()) * 1099511628211ull;
    h = (h ^ static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))) * 1099511628211ull;
  }
  return h;
}

// Asks for every cache line of an object, or the last of one (where a class keeps its own
// fields after its base's): a hint, which may be wrong without harm.
inline void PrefetchLines(const void* p, size_t size) {
  const auto* c = static_cast<const char*>(p);
  for (size_t at = 0; at < size; at += 64) __builtin_prefetch(c + at);
  __builtin_prefetch(c + size - 1);
}
inline void PrefetchTail(const void* p, size_t size) {
  __builtin_prefetch(static_cast<const char*>(p) + size - 16);
}

inline btTransform PoseOf(const Transform& t) { return btTransform(ToBt(t.Rotation()), ToBt(t.Position())); }

inline glm::vec3 AbsScale(const Transform& t) {
  glm::vec3 s = glm::abs(t.LossyScale());
  for (int i = 0; i < 3; ++i) {
    if (!std::isfinite(s[i])) s[i] = 1.0f;
  }
  return s;
}

// Bit for bit, signed zeros included: where equal values could still round apart.
inline bool SameBits(const btTransform& a, const btTransform& b) {
  for (int i = 0; i < 3; ++i) {
    if (std::memcmp(&a.getBasis()[i], &b.getBasis()[i], 3 * sizeof(btScalar)) != 0) return false;
  }
  return std::memcmp(&a.getOrigin(), &b.getOrigin(), 3 * sizeof(btScalar)) == 0;
}

// A body's bounds as Bullet's own refresh sets them (physics_world_building.cpp).
void RefreshBounds(btCollisionWorld& world, btCollisionObject& o);

class PhysicsWorld::Impl {
 public:
  explicit Impl(Scene& scene);
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // ---- layers and the filter (physics_world.cpp) ----
  void IgnoreLayerCollision(int a, int b, bool ignore);
  void SetLayerCollisionMatrix(const LayerCollisionMatrix& matrix);
  FilterEntry EntryOf(const btCollisionObject* o) const;
  FilterEntry ColliderEntry(const Collider& c) const;
  static bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b);
  static void CarryFilter(btCollisionObject& o, const FilterEntry& f, bool solid);
  static LayerMask CarriedLayers(const btCollisionObject& o);
  static LayerMask CarriedMask(const btCollisionObject& o);

  // ---- registration and the step's order (physics_world.cpp) ----
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c, bool switchedOff = false);
  void DestroyCollider(Collider& c);
  void ForgetCollider(Collider& c);
  void AddBody(Rigidbody& b);
  void RemoveBody(Rigidbody& b);
  void Step(float stepLength);
  void Dispatch();

  // ---- building (physics_world_building.cpp) ----
  Rigidbody* FindBody(const Collider& c) const;
  void Attach(Collider& c);
  void Detach(Collider& c);
  // A collider takes up or gives up the body it moves with (none for none), and the body knows it.
  void JoinBody(Collider& c, Rigidbody* body);
  void LeaveBody(Collider& c);
  void Rebuild(Collider& c) {
    Detach(c);
    Attach(c);
  }
  void RefreshShape(Collider& c);
  void ReattachSubtree(GameObject& root);
  void PlaceCollider(Collider& c, uint64_t stamp);
  void RefreshBody(Rigidbody& b);
  void AddBodyToWorld(Rigidbody& b);
  void TakeBodyFromWorld(Rigidbody& b);
  static bool BelongsInBullet(const Rigidbody& b);
  void ApplyMass(Rigidbody& b);
  void KeepIslandRoom();
  void ChooseShape(Rigidbody& b);
  // Where a collider's own object belongs (solids, triggers, triggers riding on bodies), and
  // where it is while in one.
  btCollisionWorld& WorldFor(const ColliderState& s) const;
  btCollisionWorld& WorldOf(const ColliderState& s) const;
  static bool IdBelow(const Collider* c, uint32_t id);

  // ---- body sync (physics_world_sync.cpp) ----
  void PrefetchBody(size_t i) const;
  void SyncBeforeStep(float dt);
  void SyncAfterStep(float dt);

  // ---- overlap tests' view of Bullet's objects (overlap_tests.cpp) ----
  static Collider* PartCollider(const btCollisionObject* o, int index);
  static void PartsOf(const btCollisionObject* o, std::vector<OverlapPart>& out);

  // ---- queries (physics_world_queries.cpp) ----
  template <class Closest, class Result>
  class FilteredHit;
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
               LayerMask layerMask, QueryTriggerInteraction triggers, const Rigidbody* ignore) const;
  bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                  float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers,
                  const Rigidbody* ignore) const;
  int OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out, LayerMask layerMask,
                    QueryTriggerInteraction triggers) const;
  void PlaceRiders() const;
  void ListRiders() const;
  void ListRidersAgain() { ridersStale_ = true; }
  void RefreshTriggerBounds() const;
  bool SeesTriggers(LayerMask mask, QueryTriggerInteraction triggers) const {
    return triggers == QueryTriggerInteraction::Collide && (mask & triggerLayers_) != 0;
  }
  bool SeesRiders(LayerMask mask, QueryTriggerInteraction triggers) const {
    return triggers == QueryTriggerInteraction::Collide && (mask & riderLayers_) != 0;
  }

  // ---- for measurements (physics_world_probe.cpp) ----
  std::vector<const btRigidBody*> BodiesApart() const;

  // Bullet's side: the solid world, the triggers' two, and what they are made of (bullet_worlds.h).
  struct Bullet;
  class Dispatcher;
  class BroadphaseFilter;

 private:
  // The face, the trigger step and the probe read the lists and settings below as they stand.
  friend class PhysicsWorld;
  friend class TriggerStep;
  friend class PhysicsWorldProbe;

  Scene& scene_;
  std::unique_ptr<Bullet> bt_;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  LayerCollisionMatrix matrix_;
  bool matrixChanged_ = false;
  // The layers some trigger may be on, resting and riding on bodies: queries skip the triggers'
  // worlds otherwise.
  LayerMask triggerLayers_ = 0;
  LayerMask riderLayers_ = 0;
  mutable bool triggerBoundsStale_ = false;  // triggers on bodies moved since their bounds were set
  mutable bool riderPosesStale_ = false;     // nor their poses: they are written when a query needs them
  uint32_t nextId_ = 1;
  uint32_t nextBodyId_ = 1;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  // Per place in bodies_, its transform's change count we last wrote or read: every part asks
  // each step whether its body was moved, and finds the answer here rather than on the body.
  std::vector<uint64_t> bodySeen_;
  std::vector<Collider*> byId_;  // the colliders again, in creation order: pairs and events follow it
  TriggerStep triggers_;
  ContactEvents contacts_;
  // Reused every step.
  std::vector<Event> events_;
  std::vector<GameObject*> walk_;
  std::vector<Collider*> leaving_;  // a body's colliders as it leaves the world
  // Triggers riding on bodies, found again after any collider is attached or detached.
  struct Rider {
    ColliderState* collider;
    const BodyState* body;
  };
  mutable std::vector<Rider> riders_;  // listed again only when their poses or bounds are wanted
  mutable bool ridersStale_ = true;
  uint64_t riderRound_ = 1;  // counts the steps: riders placed since the last one keep their place
};

}  // namespace tw::platform
