/*
 * Rebuilds the contents of a game physics world in a separate Bullet world, so that Bullet alone
 * can step them. The constructor walks the source's collision objects, then the bodies the game
 * keeps apart, and carries over each one's filter group and mask. Rigid bodies go through AddBody,
 * while other objects are copied in place with pose and flags only. The copies belong to objects_,
 * and the world refers to them by raw pointer until the destructor takes them out.
 */
#include "bare_bullet_world.h"

#include "platform/physics/heightfield_shape.h"
#include "platform/physics/physics_world_probe.h"

namespace tw::bench {

BareBulletWorld::BareBulletWorld(const platform::PhysicsWorld& world, bool withTriggers, bool ourTerrain) {
  const platform::PhysicsWorldProbe game(world);
  world_ = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher_, &broadphase_, &solver_, &config_);
  world_->setGravity(btVector3(0, 0, 0));  // each body carries its own, as in the game
  const btCollisionObjectArray& source = game.BulletWorld().getCollisionObjectArray();
  for (int i = 0; i < source.size(); ++i) {
    const btCollisionObject* from = source[i];
    if (!withTriggers && !from->hasContactResponse()) continue;
    int group = 0;
    int mask = 0;
    game.BulletFilterOf(*from, group, mask);
    btCollisionShape* shape = const_cast<btCollisionShape*>(from->getCollisionShape());
    // Our height field walks its triangles its own way: plain Bullet gets its own over the same samples.
    if (const auto* field = platform::HeightfieldShape::Of(shape); field && !ourTerrain) {
      // plainShapes_ owns the copy; growing the vector moves only the owning pointers, so the raw
      // pointer taken next stays valid.
      plainShapes_.push_back(field->PlainCopy());
      shape = plainShapes_.back().get();
    }
    if (const btRigidBody* body = btRigidBody::upcast(from)) {
      AddBody(*body, shape, group, mask);
    } else {
      auto copy = std::make_unique<btCollisionObject>();
      copy->setCollisionShape(shape);
      copy->setCollisionFlags(from->getCollisionFlags());
      copy->setWorldTransform(from->getWorldTransform());
      copy->setInterpolationWorldTransform(from->getWorldTransform());
      world_->addCollisionObject(copy.get(), group, mask);
      objects_.push_back(std::move(copy));
    }
  }
  // The game steps its moving bodies that have no solid part outside Bullet's world; plain Bullet
  // steps them with the rest.
  for (const btRigidBody* body : game.BodiesApart()) {
    int group = 0;
    int mask = 0;
    game.BulletFilterOf(*body, group, mask);
    AddBody(*body, const_cast<btCollisionShape*>(body->getCollisionShape()), group, mask);
  }
}

void BareBulletWorld::AddBody(const btRigidBody& body, btCollisionShape* shape, int group, int mask) {
  const btScalar inverse = body.getInvMass();
  // Bullet stores inverse mass, with 0 for a body that forces cannot move: 0.25 gives mass 4, and
  // 0 stays 0 instead of dividing by zero.
  btRigidBody::btRigidBodyConstructionInfo info(inverse > 0 ? 1 / inverse : 0, nullptr, shape,
                                                body.getLocalInertia());
  auto copy = std::make_unique<btRigidBody>(info);
  copy->setFlags(body.getFlags());
  copy->setCollisionFlags(body.getCollisionFlags());
  copy->setWorldTransform(body.getWorldTransform());
  copy->setInterpolationWorldTransform(body.getWorldTransform());
  copy->setLinearVelocity(body.getLinearVelocity());
  copy->setAngularVelocity(body.getAngularVelocity());
  copy->setLinearFactor(body.getLinearFactor());
  copy->setAngularFactor(body.getAngularFactor());
  copy->setDamping(0, 0);
  world_->addRigidBody(copy.get(), group, mask);
  // Must follow addRigidBody, which can overwrite a body's gravity with the world's, here zero.
  copy->setGravity(body.getGravity());
  // Keeps resting bodies from falling asleep and dropping out of the step's work.
  copy->setActivationState(DISABLE_DEACTIVATION);
  objects_.push_back(std::move(copy));
}

BareBulletWorld::~BareBulletWorld() {
  // Members are destroyed in reverse order, objects_ before world_, so the world must let go of
  // them first. Removal may move the last entry into the gap, hence the walk from the end.
  for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i)
    world_->removeCollisionObject(world_->getCollisionObjectArray()[i]);
}

}  // namespace tw::bench
