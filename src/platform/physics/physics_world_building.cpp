// Building the Bullet side of colliders and bodies as they come, go and change: their shapes and
// objects, a body's compound of solid parts, its mass and filter, and which world each is in.

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "platform/physics/bullet_worlds.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace tw::platform {

// A body's bounds as Bullet's own refresh sets them. For a moving body Bullet adds the box of where
// it was at the step's start, which mostly is where it is now: then that box is the first one again.
void RefreshBounds(btCollisionWorld& world, btCollisionObject& o) {
  const btTransform& now = o.getWorldTransform();
  if (o.isStaticObject() || !SameBits(o.getInterpolationWorldTransform(), now)) {
    world.updateSingleAabb(&o);
    return;
  }
  btVector3 lo;
  btVector3 hi;
  o.getCollisionShape()->getAabb(now, lo, hi);
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  lo -= threshold;
  hi += threshold;
  if ((hi - lo).length2() < btScalar(1e12)) {
    world.getBroadphase()->setAabb(o.getBroadphaseHandle(), lo, hi, world.getDispatcher());
  } else {
    world.updateSingleAabb(&o);  // Bullet's own way with a body flung out of bounds
  }
}

// ---- bodies ----

void PhysicsWorld::Impl::AddBodyToWorld(Rigidbody& rb) {
  BodyState& st = *rb.state_;
  btRigidBody& body = *st.body;
  st.kinematic = rb.isKinematic;
  if (st.kinematic) {
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
  }
  // Bullet sorts bodies into static and moving when they are added: the mass must be right first.
  ApplyMass(rb);
  st.inBullet = BelongsInBullet(rb);
  if (st.inBullet) {
    bt_->world->addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    KeepIslandRoom();
  }
  st.paired = false;
  body.setActivationState(DISABLE_DEACTIVATION);
}

// A moving body with no solid part meets nothing there: it is stepped apart.
bool PhysicsWorld::Impl::BelongsInBullet(const Rigidbody& rb) {
  return rb.isKinematic || !rb.state_->parts.empty();
}

void PhysicsWorld::Impl::TakeBodyFromWorld(Rigidbody& rb) {
  BodyState& st = *rb.state_;
  if (st.inBullet) bt_->world->removeRigidBody(st.body.get());
  st.inBullet = false;
}

void PhysicsWorld::Impl::KeepIslandRoom() {
  // Bullet's island finder holds one entry per object of the world and, grown, is grown to the
  // exact count: a world one object larger than ever allocates it again at the next step.
  const int objects = bt_->world->getNumCollisionObjects();
  if (objects <= bt_->islandRoom) return;
  bt_->islandRoom = std::max(64, 2 * objects);
  bt_->world->getSimulationIslandManager()->getUnionFind().allocate(bt_->islandRoom);
}

void PhysicsWorld::Impl::ApplyMass(Rigidbody& rb) {
  BodyState& st = *rb.state_;
  btRigidBody& body = *st.body;
  float mass = rb.mass;
  if (!std::isfinite(mass) || mass <= 0.0f) mass = 1.0f;
  mass = std::max(mass, 1e-7f);
  btVector3 inertia(0, 0, 0);
  if (!st.parts.empty()) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
  // A body without shapes still turns, like a unit sphere would.
  if (!(inertia.x() > 0 && inertia.y() > 0 && inertia.z() > 0))
    inertia.setValue(mass * 0.4f, mass * 0.4f, mass * 0.4f);
  if (st.kinematic) {
    body.setMassProps(0, btVector3(0, 0, 0));
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
  } else {
    body.setMassProps(mass, inertia);
  }
  // A dynamic body's world inertia is brought up to date before every step anyway.
  if (st.kinematic) body.updateInertiaTensor();
  st.mass = mass;
  st.massShape = body.getCollisionShape();
}

// ---- building ----

void PhysicsWorld::Impl::JoinBody(Collider& c, Rigidbody* body) {
  ColliderState& s = *c.state_;
  if (s.body == body) return;
  LeaveBody(c);
  s.body = body;
  if (!body) return;
  std::vector<Collider*>& members = body->state_->members;
  s.memberIndex = members.size();
  members.push_back(&c);
}

void PhysicsWorld::Impl::LeaveBody(Collider& c) {
  ColliderState& s = *c.state_;
  if (!s.body) return;
  std::vector<Collider*>& members = s.body->state_->members;
  Collider* last = members.back();
  members[s.memberIndex] = last;
  last->state_->memberIndex = s.memberIndex;
  members.pop_back();
  s.body = nullptr;
}

Rigidbody* PhysicsWorld::Impl::FindBody(const Collider& c) const {
  if (c.IsStaticOnly()) return nullptr;
  for (const Transform* t = &c.transform; t; t = t->Parent()) {
    for (const auto& comp : t->gameObject.Components()) {
      auto* rb = dynamic_cast<Rigidbody*>(comp.get());
      if (rb && rb->state_->registered && rb->world_ && rb->world_->impl_.get() == this) return rb;
    }
  }
  return nullptr;
}

void PhysicsWorld::Impl::ReattachSubtree(GameObject& root) {
  walk_.clear();
  walk_.push_back(&root);
  for (size_t i = 0; i < walk_.size(); ++i) {
    GameObject& o = *walk_[i];
    for (const auto& comp : o.Components()) {
      auto* c = dynamic_cast<Collider*>(comp.get());
      if (!c || !c->state_->registered || !c->world_ || c->world_->impl_.get() != this) continue;
      if (FindBody(*c) != c->state_->body) Rebuild(*c);
    }
    for (Transform* child : o.transform.Children()) walk_.push_back(&child->gameObject);
  }
}

void PhysicsWorld::Impl::Attach(Collider& c) {
  ColliderState& s = *c.state_;
  triggers_.ListAgain(c);
  ListRidersAgain();
  // A trigger back from a switch-off finds its object still in the triggers' world: used as it
  // is unless it has become something else.
  bool resumed = false;
  if (s.parked) {
    s.parked = false;
    resumed = c.isTrigger && s.shape && s.params == c.ShapeParams() && s.scale == AbsScale(c.transform);
    if (!resumed) Detach(c);
  }
  JoinBody(c, FindBody(c));
  s.bodyTransform = s.body ? &s.body->transform : nullptr;
  s.trigger = c.isTrigger;
  s.layer = static_cast<uint8_t>(c.gameObject.Layer());
  s.params = c.ShapeParams();
  s.center = c.center;
  s.scale = AbsScale(c.transform);
  s.stamp = ChainStamp(c.transform, s.bodyTransform);
  s.built = true;
  s.placedInRound = riderRound_;
  if (resumed) {
    // the shape it had
  } else if (s.spareShape && s.spareParams == s.params && s.spareScale == s.scale) {
    s.shape = std::move(s.spareShape);
  } else {
    s.spareShape.reset();
    s.shape = c.BuildShape(s.scale);
  }
  if (!s.shape) return;
  s.shape->setUserPointer(&c);
  const btTransform world(ToBt(c.transform.Rotation()),
                          ToBt(c.transform.TransformPoint(c.center + c.ShapeOffset())));
  if (s.body) s.local = PoseOf(s.body->transform).inverse() * world;
  if (s.body && !s.trigger) {
    BodyState& st = *s.body->state_;
    s.partIndex = static_cast<int>(st.parts.size());
    s.bodySlot = static_cast<int>(st.listIndex);
    st.parts.push_back(&c);
    st.compound->addChildShape(s.local, s.shape.get());
    st.partsChanged = true;
    return;
  }
  if (resumed) {
    s.object->setWorldTransform(world);
    s.object->setInterpolationWorldTransform(world);
    // Back on a body after resting on none, or the other way round: it changes worlds.
    if (btCollisionWorld& belongs = WorldFor(s); &belongs != s.home) {
      WorldOf(s).removeCollisionObject(s.object.get());
      belongs.addCollisionObject(s.object.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter);
      s.home = &belongs;
    } else {
      WorldOf(s).updateSingleAabb(s.object.get());
    }
    (s.body ? riderLayers_ : triggerLayers_) |= LayerBit(s.layer);
    return;
  }
  if (s.spareObject) {
    s.object = std::move(s.spareObject);
    *s.object = btCollisionObject();  // as fresh as a new one: Bullet's step leaves its marks
  } else {
    s.object = std::make_unique<btCollisionObject>();
  }
  btCollisionObject& o = *s.object;
  o.setCollisionShape(s.shape.get());
  o.setUserPointer(TagOf(&c));
  CarryFilter(o, ColliderEntry(c), true);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  o.setWorldTransform(world);
  o.setInterpolationWorldTransform(world);
  // Static objects sleep: their bounds are refreshed only when they move.
  o.setActivationState(ISLAND_SLEEPING);
  btCollisionWorld& home = WorldOf(s);
  home.addCollisionObject(&o, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
  if (!s.trigger) KeepIslandRoom();
  if (s.trigger) (s.body ? riderLayers_ : triggerLayers_) |= LayerBit(s.layer);
  s.objectInWorld = true;
  s.home = &home;
}

void PhysicsWorld::Impl::RefreshShape(Collider& c) {
  if (!c.state_ || !c.state_->built || c.state_->body) return;
  if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) return;
  Rebuild(c);
}

void PhysicsWorld::Impl::Detach(Collider& c) {
  ColliderState& s = *c.state_;
  triggers_.ListAgain(c);
  ListRidersAgain();
  if (s.objectInWorld) WorldOf(s).removeCollisionObject(s.object.get());
  s.objectInWorld = false;
  s.home = nullptr;
  if (s.object) s.spareObject = std::move(s.object);
  if (s.partIndex >= 0 && s.body) {
    BodyState& st = *s.body->state_;
    const auto i = static_cast<size_t>(s.partIndex);
    // The compound moves its last child into the gap; so do we.
    st.compound->removeChildShapeByIndex(s.partIndex);
    Collider* last = st.parts.back();
    st.parts[i] = last;
    last->state_->partIndex = s.partIndex;
    triggers_.ListAgain(*last);  // its slot names its part of the compound
    st.parts.pop_back();
    st.partsChanged = true;
    ChooseShape(*s.body);  // never leave the body on a shape that is no longer its part
  }
  s.partIndex = -1;
  s.bodySlot = -1;
  if (s.shape) {
    s.spareShape = std::move(s.shape);
    s.spareParams = s.params;
    s.spareScale = s.scale;
  }
  LeaveBody(c);
  s.bodyTransform = nullptr;
  s.built = false;
}

void PhysicsWorld::Impl::PlaceCollider(Collider& c, uint64_t stamp) {
  ColliderState& s = *c.state_;
  s.stamp = stamp;
  s.center = c.center;
  if (!s.shape) return;
  const btTransform world(ToBt(c.transform.Rotation()),
                          ToBt(c.transform.TransformPoint(c.center + c.ShapeOffset())));
  if (s.body) {
    // A part on the body's own object shares its rotation.
    const Transform& bt = s.body->transform;
    const btTransform bodyPose =
        &bt == &c.transform ? btTransform(world.getBasis(), ToBt(bt.Position())) : PoseOf(bt);
    s.local = bodyPose.inverse() * world;
  }
  if (s.object && s.body) {
    s.placedInRound = riderRound_;  // the others keep the poses the last step left them
    triggers_.ListAgain(c);         // its place on its body is listed
  }
  if (s.partIndex >= 0 && s.body) {
    BodyState& st = *s.body->state_;
    // Its bounds are refreshed once the body's parts are all placed.
    st.compound->updateChildTransform(s.partIndex, s.local, false);
    st.partsMoved = true;
  } else if (s.object) {
    s.object->setWorldTransform(world);
    s.object->setInterpolationWorldTransform(world);
    if (s.objectInWorld) WorldOf(s).updateSingleAabb(s.object.get());
  }
}

void PhysicsWorld::Impl::ChooseShape(Rigidbody& rb) {
  BodyState& st = *rb.state_;
  if (!st.body) return;
  btRigidBody& body = *st.body;
  // One part: the body is that shape, its centre of mass the part's centre; Bullet's compound
  // pairs allocate as they meet, which a crowd of animals would do every step.
  btCollisionShape* shape = st.parts.size() == 1 ? st.parts[0]->state_->shape.get() : st.compound.get();
  const btTransform offset = st.parts.size() == 1 ? st.parts[0]->state_->local : btTransform::getIdentity();
  if (shape != body.getCollisionShape() || !(offset == st.offset)) {
    const btTransform& now = body.getWorldTransform();
    const btTransform& before = body.getInterpolationWorldTransform();
    // Mostly the two poses are one (a teleport, a step's end): the same bits give the same products.
    const bool onePose = SameBits(before, now);
    const btTransform objectPose = now * st.toObject;
    const btTransform placed = objectPose * offset;
    const btTransform placedBefore = onePose ? placed : (before * st.toObject) * offset;
    st.SetOffset(offset);
    body.setWorldTransform(placed);
    body.setInterpolationWorldTransform(placedBefore);
    if (shape != body.getCollisionShape()) {
      body.setCollisionShape(shape);
      // Pairs cached for the old shape would run the wrong algorithm. Until a step has run, its
      // pairs hold no algorithm yet, and looking costs a walk over every pair in the world.
      if (btBroadphaseProxy* proxy = body.getBroadphaseHandle(); proxy && st.paired) {
        bt_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &bt_->dispatcher);
      }
    }
  }
}

void PhysicsWorld::Impl::RefreshBody(Rigidbody& rb) {
  BodyState& st = *rb.state_;
  if (!st.body || !st.registered) return;
  btRigidBody& body = *st.body;
  const bool reshaped = st.partsChanged || st.partsMoved;
  // A lone part is the body's shape itself: the compound's bounds wait until it is in use again.
  if (st.partsChanged || (st.partsMoved && st.parts.size() > 1)) st.compound->recalculateLocalAabb();
  if (st.partsChanged) {
    FilterEntry f;
    f.body = &rb;
    if (st.parts.empty()) {
      f.layerBit = LayerBit(rb.gameObject.Layer());
      f.mask = matrix_.Row(rb.gameObject.Layer());
    } else {
      f.mask = 0;
      for (Collider* p : st.parts) {
        f.layerBit |= LayerBit(p->state_->layer);
        f.mask |= matrix_.Row(p->state_->layer);
      }
    }
    st.filter = f;
    CarryFilter(body, f, !st.parts.empty());
  }
  if (reshaped) ChooseShape(rb);
  if (rb.isKinematic != st.kinematic || st.inBullet != BelongsInBullet(rb)) {
    TakeBodyFromWorld(rb);
    AddBodyToWorld(rb);
  } else if (reshaped || rb.mass != st.mass) {
    // A lone part that only moved leaves a dynamic body's mass and inertia as they were: they are
    // its shape's own.
    const bool sameMass = !st.partsChanged && !st.kinematic && rb.mass == st.mass && st.parts.size() == 1 &&
                          body.getCollisionShape() == st.massShape;
    if (!sameMass) ApplyMass(rb);
    if (st.inBullet) RefreshBounds(*bt_->world, body);
  }
  if (st.partsChanged || rb.constraints != st.constraints) {
    auto on = [&](RigidbodyConstraints f) { return HasAny(rb.constraints, f) ? 0.0f : 1.0f; };
    body.setLinearFactor(btVector3(on(RigidbodyConstraints::FreezePositionX),
                                   on(RigidbodyConstraints::FreezePositionY),
                                   on(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(on(RigidbodyConstraints::FreezeRotationX),
                                    on(RigidbodyConstraints::FreezeRotationY),
                                    on(RigidbodyConstraints::FreezeRotationZ)));
    st.constraints = rb.constraints;
  }
  st.partsChanged = false;
  st.partsMoved = false;
}

btCollisionWorld& PhysicsWorld::Impl::WorldFor(const ColliderState& s) const {
  if (!s.trigger) return *bt_->world;
  return s.body ? *bt_->riders : *bt_->triggers;
}

// Objects come and go in the riders' world with its bounds as they stand: those of the others are
// refreshed before a query needs them, and a crowd's comings and goings would refresh them all each step.
btCollisionWorld& PhysicsWorld::Impl::WorldOf(const ColliderState& s) const {
  return s.home ? *s.home : WorldFor(s);
}

bool PhysicsWorld::Impl::IdBelow(const Collider* c, uint32_t id) { return c->state_->id < id; }

}  // namespace tw::platform
