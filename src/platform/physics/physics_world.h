#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <vector>

#include "platform/physics/physics_layers.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/frame_system.h"
#include "platform/scene/ref.h"

class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btTransform;

namespace tw::platform {

class Collider;
class GameObject;
class Rigidbody;
class Scene;
struct BodyState;
struct ColliderState;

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

  void SetGravity(const glm::vec3& gravity) { gravity_ = gravity; }
  const glm::vec3& Gravity() const { return gravity_; }

  // The layer-collision matrix, as scene data gives it.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const { return !matrix_.Get(a, b); }
  void SetLayerCollisionMatrix(const LayerCollisionMatrix& matrix);
  const LayerCollisionMatrix& LayerCollisions() const { return matrix_; }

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

  size_t ColliderCount() const { return colliders_.size(); }
  size_t BodyCount() const { return bodies_.size(); }
  size_t TriggerPairCount() const { return records_.size(); }

  // For measurements against plain Bullet: the world we step, and an object's layer filter in
  // Bullet's own group and mask form.
  // The bodies stepped apart from it (moving ones with no solid part) are Bullet bodies all the
  // same, which a plain Bullet world would step with the rest.
  const btDiscreteDynamicsWorld& BulletWorld() const;
  std::vector<const btRigidBody*> BodiesApart() const;
  void BulletFilterOf(const btCollisionObject& o, int& group, int& mask) const;

 private:
  friend class Collider;
  friend class Rigidbody;
  class Dispatcher;
  class BroadphaseFilter;
  struct Bullet;
  class RayCallback;
  class SweepCallback;
  struct Part;
  struct Candidate {
    uint64_t key;
    Collider* a;
    Collider* b;
    bool operator<(const Candidate& o) const { return key < o.key; }
  };
  // A pair touching since an earlier step. Both sides are alive: a collider's records go when it
  // is destroyed.
  struct Record {
    uint64_t key;
    Collider* a;
    Collider* b;
  };
  enum class EventKind { Enter, Exit, Collide };
  struct Event {
    EventKind kind;
    Ref<Collider> a;
    Ref<Collider> b;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // from b towards a
    glm::vec3 velocityA{0.0f};
    glm::vec3 velocityB{0.0f};
  };
  struct Contact {
    uint64_t key;
    Collider* a;
    Collider* b;
    glm::vec3 point;
    glm::vec3 normal;
    bool operator<(const Contact& o) const { return key < o.key; }
  };

  // Called by the components.
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c, bool switchedOff = false);
  void DestroyCollider(Collider& c);  // its leaves, now
  void ForgetCollider(Collider& c);   // teardown: no callbacks
  void AddBody(Rigidbody& b);
  void RemoveBody(Rigidbody& b);

  // Building.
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
  void ReattachSubtree(GameObject& root);
  void PlaceCollider(Collider& c, uint64_t stamp);
  void RefreshBody(Rigidbody& b);
  void AddBodyToWorld(Rigidbody& b);
  void TakeBodyFromWorld(Rigidbody& b);
  static bool BelongsInBullet(const Rigidbody& b);
  void ApplyMass(Rigidbody& b);
  void KeepIslandRoom();
  void ChooseShape(Rigidbody& b);
  FilterEntry EntryOf(const btCollisionObject* o) const;
  FilterEntry ColliderEntry(const Collider& c) const;

  // The step.
  void PrefetchBody(size_t i) const;
  void SyncBeforeStep(float dt);
  void SyncAfterStep(float dt);
  void FindTriggers();
  void ListTriggers();
  void ListChangedTriggers();
  bool ListTrigger(Collider& c, bool intoNext) const;
  void SumTriggerLayers();
  void ListTriggersAgain();
  void ListTriggersAgain(const Collider& c);
  bool PlaceTriggers();
  const btTransform& TriggerPose(size_t k) const;
  void FindContacts();
  void Dispatch();
  void Deliver(EventKind kind, Collider& self, Collider& other, const Event& e, bool selfIsA);
  bool Overlap(const Part& a, const Part& b) const;
  void PartsOf(const btCollisionObject* o, std::vector<Part>& out) const;
  static Collider* PartCollider(const btCollisionObject* o, int index);
  // Where a collider's own object belongs (solids, triggers, triggers riding on bodies), and
  // where it is while in one.
  btCollisionWorld& WorldFor(const ColliderState& s) const;
  btCollisionWorld& WorldOf(const ColliderState& s) const;
  void PlaceRiders() const;
  void ListRiders() const;
  void ListRidersAgain();
  void RefreshTriggerBounds() const;
  static bool IdBelow(const Collider* c, uint32_t id);
  bool SeesTriggers(LayerMask mask, QueryTriggerInteraction triggers) const {
    return triggers == QueryTriggerInteraction::Collide && (mask & triggerLayers_) != 0;
  }
  bool SeesRiders(LayerMask mask, QueryTriggerInteraction triggers) const {
    return triggers == QueryTriggerInteraction::Collide && (mask & riderLayers_) != 0;
  }
  static bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b);
  static void CarryFilter(btCollisionObject& o, const FilterEntry& f, bool solid);
  static LayerMask CarriedLayers(const btCollisionObject& o);
  static LayerMask CarriedMask(const btCollisionObject& o);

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
  struct TriggerScratch;
  std::unique_ptr<TriggerScratch> triggerScratch_;
  // Reused every step.
  std::vector<Candidate> candidates_;
  std::vector<Record> records_;
  std::vector<Record> nextRecords_;
  std::vector<Contact> contacts_;
  std::vector<uint64_t> touching_;
  std::vector<uint64_t> nextTouching_;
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
