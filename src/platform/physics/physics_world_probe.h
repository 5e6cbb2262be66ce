#pragma once

#include <cstddef>
#include <vector>

class btCollisionObject;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace tw::platform {

class PhysicsWorld;

// What measurements and tests look at inside a physics world; the game has no use for it. The
// bare-world copy reads the world we step and each object's layer filter in Bullet's own group
// and mask form. The bodies stepped apart from it (moving ones with no solid part) are Bullet
// bodies all the same, which a plain Bullet world would step with the rest.
class PhysicsWorldProbe {
 public:
  explicit PhysicsWorldProbe(const PhysicsWorld& world) : world_(world) {}

  size_t ColliderCount() const;
  size_t BodyCount() const;
  size_t TriggerPairCount() const;

  const btDiscreteDynamicsWorld& BulletWorld() const;
  std::vector<const btRigidBody*> BodiesApart() const;
  void BulletFilterOf(const btCollisionObject& o, int& group, int& mask) const;

 private:
  const PhysicsWorld& world_;
};

}  // namespace tw::platform
