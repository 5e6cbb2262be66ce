#include "platform/physics/bullet_worlds.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace tw::platform {

// An object's side of the rule in the solid world, as EntryOf gives it, kept on the object. A
// kinematic body whose colliders are all triggers is an empty compound to Bullet: it carries no
// mask, so it never touches anything (an algorithm for two of them would allocate as it is built).
// A moving one is stepped outside Bullet's world altogether.
void PhysicsWorld::Impl::CarryFilter(btCollisionObject& o, const FilterEntry& f, bool solid) {
  o.setUserIndex2(static_cast<int>(f.layerBit));
  o.setUserIndex3(static_cast<int>(solid ? f.mask : 0u));
}
LayerMask PhysicsWorld::Impl::CarriedLayers(const btCollisionObject& o) {
  return static_cast<LayerMask>(o.getUserIndex2());
}
LayerMask PhysicsWorld::Impl::CarriedMask(const btCollisionObject& o) {
  return static_cast<LayerMask>(o.getUserIndex3());
}

// The parts of a body's compound, one by one.
bool PhysicsWorld::Impl::ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
  auto* ca = static_cast<Collider*>(a->getUserPointer());
  auto* cb = static_cast<Collider*>(b->getUserPointer());
  if (!ca || !cb || !ca->world_) return true;
  return ShouldCollide(ca->world_->impl_->ColliderEntry(*ca), ca->world_->impl_->ColliderEntry(*cb));
}

}  // namespace tw::platform
