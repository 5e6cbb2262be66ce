/*
 * Hands out read-only views of a physics world's inner state by reaching through the world to its
 * Impl. Counts and lists are read afresh at each call, and the probe holds only a reference, so
 * the world must outlive it.
 */
#include "platform/physics/physics_world_probe.h"

#include "platform/physics/bullet_worlds.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody.h"

namespace tw::platform {

size_t PhysicsWorldProbe::ColliderCount() const { return world_.impl_->colliders_.size(); }
size_t PhysicsWorldProbe::BodyCount() const { return world_.impl_->bodies_.size(); }
size_t PhysicsWorldProbe::TriggerPairCount() const { return world_.impl_->triggers_.PairCount(); }

const btDiscreteDynamicsWorld& PhysicsWorldProbe::BulletWorld() const { return *world_.impl_->bt_->world; }

std::vector<const btRigidBody*> PhysicsWorldProbe::BodiesApart() const { return world_.impl_->BodiesApart(); }

std::vector<const btRigidBody*> PhysicsWorld::Impl::BodiesApart() const {
  std::vector<const btRigidBody*> apart;
  for (const Rigidbody* rb : bodies_) {
    // SyncAfterStep moves these bodies itself. The raw pointers last only as long as the body
    // states that own them.
    if (!rb->state_->inBullet) apart.push_back(rb->state_->body.get());
  }
  return apart;
}

void PhysicsWorldProbe::BulletFilterOf(const btCollisionObject& o, int& group, int& mask) const {
  const FilterEntry e = world_.impl_->EntryOf(&o);
  group = static_cast<int>(e.layerBit);
  mask = static_cast<int>(e.mask);
}

}  // namespace tw::platform
