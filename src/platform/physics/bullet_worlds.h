#pragma once

// Bullet's side of the physics world: the solid world Bullet steps, the triggers' two worlds
// that only queries read, and the pieces they are made of. Only the physics sources include this.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/physics/overlap_tests.h"
#include "platform/physics/physics_world_impl.h"

namespace tw::platform {

// Bullet sizes its pool of solver bodies to each batch exactly, so a crowd one body larger than
// ever before allocates it again; ours keeps room for twice as many.
class RoomySolver : public btSequentialImpulseConstraintSolver {
 protected:
  void convertBodies(btCollisionObject** bodies, int numBodies, const btContactSolverInfo& info) override {
    if (m_tmpSolverBodyPool.capacity() < numBodies + 1) m_tmpSolverBodyPool.reserve(2 * (numBodies + 1));
    btSequentialImpulseConstraintSolver::convertBodies(bodies, numBodies, info);
  }
};

// The game asks no body for continuous collision. Bullet's predictive contacts still predict
// every body's motion each step, to find that none wants them: then only what they reset is reset.
//
// Bullet passes over its moving bodies several times a step (gravity, predicting, integrating),
// each on its own: their order changes nothing but where in memory the next one lies. They are
// kept in the order they lie in memory, so that a big crowd's passes run through it rather than
// jump about, where Bullet would append a body that comes and move the last into the place of one
// that goes.
class SolidWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void addRigidBody(btRigidBody* body) override {
    btDiscreteDynamicsWorld::addRigidBody(body);
    PlaceLast();
  }
  void addRigidBody(btRigidBody* body, int group, int mask) override {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    PlaceLast();
  }
  void removeRigidBody(btRigidBody* body) override {
    btAlignedObjectArray<btRigidBody*>& bodies = m_nonStaticRigidBodies;
    btRigidBody** begin = bodies.size() > 0 ? &bodies[0] : nullptr;
    btRigidBody** end = begin + bodies.size();
    if (btRigidBody** at = std::lower_bound(begin, end, body, std::less<>()); at != end && *at == body) {
      std::move(at + 1, end, at);
      bodies.pop_back();
    }
    btDiscreteDynamicsWorld::removeRigidBody(body);  // finds it gone from the list, takes the rest
  }

 protected:
  void createPredictiveContacts(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0) {
        btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
        return;
      }
    }
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(1);
  }

 private:
  // The body Bullet just appended, moved back to its place in memory order.
  void PlaceLast() {
    btAlignedObjectArray<btRigidBody*>& bodies = m_nonStaticRigidBodies;
    if (bodies.size() < 2) return;
    btRigidBody** begin = &bodies[0];
    btRigidBody** last = begin + bodies.size() - 1;
    std::rotate(std::upper_bound(begin, last, *last, std::less<>()), last, last + 1);
  }
};

// Narrowphase only for solid pairs the filter allows; triggers are ours.
class PhysicsWorld::Impl::Dispatcher : public btCollisionDispatcher {
 public:
  explicit Dispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {}

  // Asked for every pair at every step: each object carries its side of the rule (CarryFilter),
  // so that nothing is read beyond the two objects.
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (!a->hasContactResponse() || !b->hasContactResponse()) return false;
    if (!btCollisionDispatcher::needsCollision(a, b)) return false;
    // Two sides of no body are two static colliders.
    if (!TaggedBody(a) && !TaggedBody(b)) return false;
    return (CarriedMask(*a) & CarriedLayers(*b)) != 0 && (CarriedMask(*b) & CarriedLayers(*a)) != 0;
  }
};

class PhysicsWorld::Impl::BroadphaseFilter : public btOverlapFilterCallback {
 public:
  explicit BroadphaseFilter(const Impl& world) : world_(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return ShouldCollide(world_.EntryOf(static_cast<const btCollisionObject*>(p0->m_clientObject)),
                         world_.EntryOf(static_cast<const btCollisionObject*>(p1->m_clientObject)));
  }

 private:
  const Impl& world_;
};

struct PhysicsWorld::Impl::Bullet {
  explicit Bullet(const Impl& owner)
      : dispatcher(&config),
        filter(owner),
        triggerDispatcher(&config),
        triggerBroadphase(&triggerPairs),
        riderBroadphase(&riderPairs) {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world = std::make_unique<SolidWorld>(&dispatcher, &broadphase, &solver, &config);
    // Only moving objects need their bounds refreshed; we refresh the others when they move.
    world->setForceUpdateAllAabbs(false);
    // Stretch moving bounds a little ahead of their motion so the broadphase re-pairs them less often.
    broadphase.m_prediction = 0.5f;
    world->setGravity(btVector3(0, 0, 0));  // each body gets its own
    // Triggers live apart, for queries only: their overlaps are ours, so Bullet never pairs them
    // and its own step is the step of the solid world alone.
    triggerBroadphase.m_deferedcollide = true;
    triggerBroadphase.m_prediction = 0.5f;
    triggers = std::make_unique<btCollisionWorld>(&triggerDispatcher, &triggerBroadphase, &config);
    triggers->setForceUpdateAllAabbs(false);
    // Those riding on bodies (an animal's senses) live apart again: they crowd wherever the
    // animals do, and a query for other layers (a ray down to the floor) passes them all by.
    riderBroadphase.m_deferedcollide = true;
    riderBroadphase.m_prediction = 0.5f;
    riders = std::make_unique<btCollisionWorld>(&triggerDispatcher, &riderBroadphase, &config);
    riders->setForceUpdateAllAabbs(false);
  }
  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher;
  btDbvtBroadphase broadphase;
  RoomySolver solver;
  BroadphaseFilter filter;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  btCollisionDispatcher triggerDispatcher;
  btNullPairCache triggerPairs;
  btDbvtBroadphase triggerBroadphase;
  std::unique_ptr<btCollisionWorld> triggers;
  btNullPairCache riderPairs;
  btDbvtBroadphase riderBroadphase;
  std::unique_ptr<btCollisionWorld> riders;
  int islandRoom = 0;  // objects the island finder has room for
  // Scratch, reused.
  std::vector<OverlapPart> queryParts;
  std::vector<const btCollisionObject*> found;
  btAlignedObjectArray<const btDbvtNode*> stack;
};

}  // namespace tw::platform
