#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace tw::platform {
class PhysicsWorld;
}

namespace tw::bench {

// Plain Bullet holding what a game world holds at one moment: the same shapes (shared, not
// copied, but for the terrain, which gets Bullet's own height field over the same samples), poses,
// masses, velocities, gravity and layer filter, stepped by Bullet alone. It is the floor the
// game's physics step is measured against; the game world, and the shapes it holds, must
// outlive it.
class BareBulletWorld {
 public:
  // withTriggers: the game's triggers join as Bullet's own no-response objects, which Bullet
  // then tests in its narrowphase (in the default sea that costs hundreds of milliseconds a
  // step, against the big sensing spheres); without, only solid objects are copied.
  // ourTerrain: the terrain keeps the game's own height field, whose triangle walk is ours, to
  // show what that walk saves plain Bullet.
  BareBulletWorld(const platform::PhysicsWorld& game, bool withTriggers, bool ourTerrain = false);
  ~BareBulletWorld();
  BareBulletWorld(const BareBulletWorld&) = delete;
  BareBulletWorld& operator=(const BareBulletWorld&) = delete;

  void Step(float dt) { world_->stepSimulation(dt, 0, dt); }
  int ObjectCount() const { return world_->getNumCollisionObjects(); }
  int ContactManifolds() const { return dispatcher_.getNumManifolds(); }

 private:
  void AddBody(const btRigidBody& body, btCollisionShape* shape, int group, int mask);

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::vector<std::unique_ptr<btCollisionShape>> plainShapes_;  // before the objects: they outlive them
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

}  // namespace tw::bench
