#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>

#include "platform/physics/bullet_memory.h"
#include "platform/physics/bullet_worlds.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace tw::platform {

// ---- the face ----

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(const glm::vec3& gravity) { impl_->gravity_ = gravity; }
const glm::vec3& PhysicsWorld::Gravity() const { return impl_->gravity_; }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  impl_->IgnoreLayerCollision(a, b, ignore);
}
bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !impl_->matrix_.Get(a, b); }
void PhysicsWorld::SetLayerCollisionMatrix(const LayerCollisionMatrix& matrix) {
  impl_->SetLayerCollisionMatrix(matrix);
}
const LayerCollisionMatrix& PhysicsWorld::LayerCollisions() const { return impl_->matrix_; }

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers,
                           const Rigidbody* ignore) const {
  return impl_->Raycast(origin, direction, hit, maxDistance, layerMask, triggers, ignore);
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           LayerMask layerMask, QueryTriggerInteraction triggers) const {
  RaycastHit hit;
  return impl_->Raycast(origin, direction, hit, maxDistance, layerMask, triggers, nullptr);
}

bool PhysicsWorld::Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit,
                            LayerMask layerMask, QueryTriggerInteraction triggers,
                            const Rigidbody* ignore) const {
  const glm::vec3 d = end - start;
  return impl_->Raycast(start, d, hit, glm::length(d), layerMask, triggers, ignore);
}

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                              RaycastHit& hit, float maxDistance, LayerMask layerMask,
                              QueryTriggerInteraction triggers, const Rigidbody* ignore) const {
  return impl_->SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers, ignore);
}

int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                                LayerMask layerMask, QueryTriggerInteraction triggers) const {
  return impl_->OverlapSphere(center, radius, out, layerMask, triggers);
}

void PhysicsWorld::PhysicsStep(float stepLength) { impl_->Step(stepLength); }
void PhysicsWorld::RefreshShape(Collider& c) { impl_->RefreshShape(c); }

void PhysicsWorld::AddCollider(Collider& c) { impl_->AddCollider(c); }
void PhysicsWorld::RemoveCollider(Collider& c, bool switchedOff) { impl_->RemoveCollider(c, switchedOff); }
void PhysicsWorld::DestroyCollider(Collider& c) { impl_->DestroyCollider(c); }
void PhysicsWorld::ForgetCollider(Collider& c) { impl_->ForgetCollider(c); }
void PhysicsWorld::AddBody(Rigidbody& b) { impl_->AddBody(b); }
void PhysicsWorld::RemoveBody(Rigidbody& b) { impl_->RemoveBody(b); }

// ---- the workings ----

PhysicsWorld::Impl::Impl(Scene& scene)
    : scene_(scene),
      bt_([this] {
        InstallBulletMemory();  // before Bullet's first block; it is normally in place already
        return std::make_unique<Bullet>(*this);
      }()),
      triggers_(*this) {
  gCompoundChildShapePairCallback = &Impl::ChildPairAllowed;
  colliders_.reserve(256);
  bodies_.reserve(128);
  bodySeen_.reserve(128);
  leaving_.reserve(64);
  events_.reserve(256);
}

PhysicsWorld::Impl::~Impl() {
  // The scene frees its objects first, so normally nothing is left; anything still here lets go.
  for (btCollisionWorld* world : {bt_->triggers.get(), bt_->riders.get()}) {
    btCollisionObjectArray& triggers = world->getCollisionObjectArray();
    for (int i = triggers.size() - 1; i >= 0; --i) {
      Collider* c = TaggedCollider(triggers[i]);
      if (!c || !c->state_->parked) continue;
      world->removeCollisionObject(triggers[i]);
      c->state_->parked = false;
      c->state_->objectInWorld = false;
      c->state_->home = nullptr;
      c->world_ = nullptr;
    }
  }
  for (Collider* c : colliders_) {
    ColliderState& s = *c->state_;
    if (s.objectInWorld) WorldOf(s).removeCollisionObject(s.object.get());
    s.objectInWorld = false;
    s.home = nullptr;
    s.registered = false;
    c->world_ = nullptr;
  }
  for (Rigidbody* b : bodies_) {
    TakeBodyFromWorld(*b);
    b->state_->registered = false;
    b->state_->members.clear();
    b->world_ = nullptr;
  }
}

// ---- layers ----

void PhysicsWorld::Impl::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (matrix_.Get(a, b) == !ignore) return;
  triggers_.ListAgain();
  matrix_.Set(a, b, !ignore);
  matrixChanged_ = true;
}

void PhysicsWorld::Impl::SetLayerCollisionMatrix(const LayerCollisionMatrix& matrix) {
  triggers_.ListAgain();
  matrix_ = matrix;
  matrixChanged_ = true;
}

FilterEntry PhysicsWorld::Impl::ColliderEntry(const Collider& c) const {
  const ColliderState& s = *c.state_;
  FilterEntry e;
  e.layerBit = LayerBit(s.layer);
  e.mask = matrix_.Row(s.layer);
  e.body = s.body;
  e.trigger = s.trigger;
  return e;
}

FilterEntry PhysicsWorld::Impl::EntryOf(const btCollisionObject* o) const {
  if (Collider* c = TaggedCollider(o)) {
    if (c->state_->registered) return ColliderEntry(*c);
    FilterEntry none;  // a trigger switched off, still in the triggers' world: meets nothing
    none.mask = 0;
    return none;
  }
  if (Rigidbody* b = TaggedBody(o)) return b->state_->filter;
  return FilterEntry{};
}

// ---- registration ----

void PhysicsWorld::Impl::AddCollider(Collider& c) {
  ColliderState& s = *c.state_;
  if (s.registered) return;
  if (s.id == 0) s.id = nextId_++;
  s.registered = true;
  s.listIndex = colliders_.size();
  colliders_.push_back(&c);
  byId_.insert(std::lower_bound(byId_.begin(), byId_.end(), s.id, IdBelow), &c);
  Attach(c);
  if (s.body) RefreshBody(*s.body);
}

void PhysicsWorld::Impl::RemoveCollider(Collider& c, bool switchedOff) {
  ColliderState& s = *c.state_;
  triggers_.ListAgain(c);
  if (!s.registered) {
    if (s.parked && !switchedOff) {
      s.parked = false;
      Detach(c);
    }
    return;
  }
  Rigidbody* body = s.body;
  // A trigger switched off on an active object (a bite's mouth) is likely to be back soon: its
  // object stays in the triggers' world, which only queries read, and the filter refuses it
  // there until then. Taking it out and adding it again would cost Bullet a proxy each time.
  if (switchedOff && s.trigger && s.objectInWorld && c.gameObject.ActiveInHierarchy() &&
      !scene_.IsTearingDown()) {
    ListRidersAgain();
    s.parked = true;
    LeaveBody(c);
    s.bodyTransform = nullptr;
    s.built = false;
  } else {
    Detach(c);
  }
  Collider* last = colliders_.back();
  colliders_[s.listIndex] = last;
  last->state_->listIndex = s.listIndex;
  colliders_.pop_back();
  if (auto at = std::lower_bound(byId_.begin(), byId_.end(), s.id, IdBelow); at != byId_.end() && *at == &c) {
    byId_.erase(at);
  }
  s.registered = false;
  if (body && !scene_.IsTearingDown()) RefreshBody(*body);
}

void PhysicsWorld::Impl::DestroyCollider(Collider& c) {
  RemoveCollider(c);
  // It will not see another step: its leaves go out now, both of its sides still alive.
  std::vector<Event> leaves;
  triggers_.TakeLeavesOf(c.state_->id, leaves);
  c.world_ = nullptr;  // done with: its end has nothing more to take away
  for (const Event& e : leaves) e.Send();
}

void PhysicsWorld::Impl::ForgetCollider(Collider& c) {
  RemoveCollider(c);
  c.world_ = nullptr;
  // Gone without its leaves (nobody is told, as when a side is gone by the time they go out);
  // a scene being torn down never steps again.
  if (scene_.IsTearingDown()) return;
  triggers_.DropPairsOf(c.state_->id);
}
void PhysicsWorld::Impl::AddBody(Rigidbody& rb) {
  BodyState& st = *rb.state_;
  if (st.registered) return;
  if (!st.body) {
    st.compound = std::make_unique<btCompoundShape>(false, 0);
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, st.compound.get(), btVector3(1, 1, 1));
    st.body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *st.body;
    body.setUserPointer(TagOf(&rb));
    // Plain rigid motion: no gyroscopic term, no Bullet damping (drag is ours), never asleep.
    body.setFlags(BT_DISABLE_WORLD_GRAVITY);
    body.setActivationState(DISABLE_DEACTIVATION);
    body.setSleepingThresholds(0, 0);
    body.setDamping(0, 0);
    st.kinematic = false;
    st.mass = -1.0f;
  }
  st.registered = true;
  if (st.id == 0) st.id = nextBodyId_++;
  st.listIndex = bodies_.size();
  bodies_.push_back(&rb);
  btTransform pose = PoseOf(rb.transform) * st.offset;
  st.body->setWorldTransform(pose);
  st.body->setInterpolationWorldTransform(pose);
  bodySeen_.push_back(rb.transform.ChangeCount());
  st.partsChanged = true;
  AddBodyToWorld(rb);
  ReattachSubtree(rb.gameObject);
  RefreshBody(rb);
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody& rb) {
  BodyState& st = *rb.state_;
  if (!st.registered) return;
  TakeBodyFromWorld(rb);
  Rigidbody* last = bodies_.back();
  bodies_[st.listIndex] = last;
  bodySeen_[st.listIndex] = bodySeen_.back();
  bodySeen_.pop_back();
  last->state_->listIndex = st.listIndex;
  for (Collider* p : last->state_->parts) p->state_->bodySlot = static_cast<int>(st.listIndex);
  bodies_.pop_back();
  st.registered = false;
  // Its colliders fall back to a body further up, or become static, in the order of the world's
  // list. Those going inactive with it (a pool taking an animal back) are about to leave the
  // world: building them again as static ones first would only add to Bullet's broadphase and
  // take away again.
  const bool rebuild = !scene_.IsTearingDown();
  leaving_ = st.members;
  std::sort(leaving_.begin(), leaving_.end(),
            [](const Collider* a, const Collider* b) { return a->state_->listIndex < b->state_->listIndex; });
  for (Collider* each : leaving_) {
    Collider& c = *each;
    if (c.state_->body != &rb) continue;
    Detach(c);
    if (rebuild && c.IsActiveAndEnabled()) {
      Attach(c);
      if (Rigidbody* other = c.state_->body) RefreshBody(*other);
    }
  }
}

// ---- the step ----

void PhysicsWorld::Impl::Step(float stepLength) {
  if (!(stepLength > 0.0f) || !std::isfinite(stepLength)) return;
  SyncBeforeStep(stepLength);
  bt_->world->stepSimulation(stepLength, 0, stepLength);
  SyncAfterStep(stepLength);
  triggers_.Find(events_);
  triggerLayers_ = triggers_.Layers();
  riderLayers_ = triggers_.RiderLayers();
  contacts_.Find(bt_->dispatcher, events_);
  Dispatch();
}

void PhysicsWorld::Impl::Dispatch() {
  // Handlers may enable, disable, create or move colliders: that shows at the next step. Nothing
  // is freed before the frame ends, and the events hold handles anyway.
  for (size_t i = 0; i < events_.size(); ++i) events_[i].Send();
  events_.clear();
}

}  // namespace tw::platform
