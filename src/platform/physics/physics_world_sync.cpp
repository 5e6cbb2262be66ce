// Body sync, either side of Bullet's step: the game's settings, forces and moved transforms go
// to Bullet before it, and the dynamic bodies' poses and velocities come back after it.

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"
#include "platform/physics/bullet_worlds.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"

namespace tw::platform {
namespace {

// Bullet's own step, for a moving body outside its world: what its world would do to a body that
// meets nothing, in its order, so that the body moves exactly as it would there. Its gravity and
// damping; the solver's impulses of its forces, added to its velocity as the solver adds them;
// then its motion.
void StepApart(btRigidBody& body, btScalar dt) {
  body.applyGravity();
  body.applyDamping(dt);
  const btVector3 none(0, 0, 0);
  const btVector3 push = body.getTotalForce() * body.getInvMass() * dt;
  const btVector3 turn = body.getTotalTorque() * body.getInvInertiaTensorWorld() * dt;
  body.setLinearVelocity((body.getLinearVelocity() + none) + push);
  body.setAngularVelocity((body.getAngularVelocity() + none) + turn);
  body.setHitFraction(1);
  btTransform next;
  body.predictIntegratedTransform(dt, next);
  body.proceedToTransform(next);
  body.clearForces();
}

}  // namespace

void PhysicsWorld::Impl::PrefetchBody(size_t i) const {
  // The bodies lie all over memory, each in three pieces, each leading to the next: each piece is
  // asked for a few turns before the one it leads to.
  constexpr size_t kAhead = 4;
  const size_t n = bodies_.size();
  if (i + 3 * kAhead < n) PrefetchLines(bodies_[i + 3 * kAhead], sizeof(Rigidbody));
  if (i + 2 * kAhead < n) PrefetchLines(bodies_[i + 2 * kAhead]->state_.get(), sizeof(BodyState));
  if (i + kAhead < n) {
    const Rigidbody& rb = *bodies_[i + kAhead];
    PrefetchLines(rb.state_->body.get(), sizeof(btRigidBody));
    PrefetchLines(&rb.transform, sizeof(Transform));
  }
}

void PhysicsWorld::Impl::SyncBeforeStep(float dt) {
  if (matrixChanged_) {
    // Pairs the old matrix refused were never made: re-enter everything into the broadphase.
    matrixChanged_ = false;
    for (Collider* c : colliders_) c->state_->built = false;
    for (Rigidbody* rb : bodies_) {
      TakeBodyFromWorld(*rb);
      AddBodyToWorld(*rb);
      rb->state_->partsChanged = true;
    }
  }
  // The colliders first, then each body once: its settings and parts, then the transform the game
  // wrote, which teleports it. A body's parts ride along; their scale may have changed with it.
  // The colliders lie all over memory: each is asked for a few steps ahead of its turn, the
  // collider first, then what it leads to.
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < colliders_.size(); ++i) {
    if (i + 2 * kAhead < colliders_.size()) PrefetchLines(colliders_[i + 2 * kAhead], sizeof(Collider) + 16);
    if (i + kAhead < colliders_.size()) {
      const Collider& next = *colliders_[i + kAhead];
      __builtin_prefetch(next.state_.get());
      PrefetchLines(&next.transform, sizeof(Transform));
      PrefetchTail(&next.gameObject, sizeof(GameObject));  // its layer
    }
    Collider& c = *colliders_[i];
    ColliderState& s = *c.state_;
    bool rebuild = !s.built || s.params != c.ShapeParams() || s.trigger != c.isTrigger ||
                   s.layer != c.gameObject.Layer();
    const uint64_t stamp = ChainStamp(c.transform, s.bodyTransform);
    // Only a re-linked chain can lead to another body; the body's own move cannot.
    const bool relinked = stamp != s.stamp;
    const bool moved = relinked || (s.bodySlot >= 0 && s.bodyTransform->ChangeCount() !=
                                                           bodySeen_[static_cast<size_t>(s.bodySlot)]);
    if (!rebuild && moved) rebuild = AbsScale(c.transform) != s.scale || (relinked && FindBody(c) != s.body);
    if (rebuild) {
      Rigidbody* before = s.body;
      Rebuild(c);
      if (before && before != s.body) RefreshBody(*before);
    } else if (relinked || s.center != c.center) {
      PlaceCollider(c, stamp);
    }
    // A part whose body alone moved keeps its place on the body: the body carries it.
  }
  const btVector3 gravity = ToBt(gravity_);
  for (size_t i = 0; i < bodies_.size(); ++i) {
    PrefetchBody(i);
    Rigidbody* rb = bodies_[i];
    BodyState& st = *rb->state_;
    RefreshBody(*rb);
    if (rb->transform.ChangeCount() != bodySeen_[i]) {
      btTransform pose = PoseOf(rb->transform) * st.offset;
      st.body->setWorldTransform(pose);
      st.body->setInterpolationWorldTransform(pose);
      bodySeen_[i] = rb->transform.ChangeCount();
    }
    btRigidBody& body = *st.body;
    if (st.kinematic) {
      btTransform target = body.getWorldTransform() * st.toObject;
      if (st.hasMovePosition) target.setOrigin(ToBt(st.movePosition));
      if (st.hasMoveRotation) target.setRotation(ToBt(st.moveRotation));
      target = target * st.offset;
      // Bullet gives a kinematic body the velocity of this move, so it pushes what is in its way.
      body.setWorldTransform(target);
      st.stepVelocity = FromBt(target.getOrigin() - body.getInterpolationWorldTransform().getOrigin()) / dt;
      body.setGravity(btVector3(0, 0, 0));
    } else {
      if (st.hasMovePosition || st.hasMoveRotation) {
        btTransform pose = body.getWorldTransform() * st.toObject;
        if (st.hasMovePosition) pose.setOrigin(ToBt(st.movePosition));
        if (st.hasMoveRotation) pose.setRotation(ToBt(st.moveRotation));
        pose = pose * st.offset;
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
        st.hasMovePosition = st.hasMoveRotation = false;
      }
      const float invMass = 1.0f / st.mass;
      const btVector3 linearFactor = body.getLinearFactor();
      const btVector3 angularFactor = body.getAngularFactor();
      glm::vec3 v = math::IsFinite(rb->velocity) ? rb->velocity : glm::vec3(0.0f);
      v += (st.force * invMass + st.acceleration) * dt + st.impulse * invMass + st.velocityChange;
      glm::vec3 w = math::IsFinite(rb->angularVelocity) ? rb->angularVelocity : glm::vec3(0.0f);
      body.updateInertiaTensor();
      const btVector3 angularMomentum = ToBt(st.torque * dt + st.angularImpulse);
      w += FromBt(body.getInvInertiaTensorWorld() * angularMomentum) + st.angularAcceleration * dt +
           st.angularVelocityChange;
      const float drag = std::isfinite(rb->drag) ? std::max(rb->drag, 0.0f) : 0.0f;
      const float angularDrag = std::isfinite(rb->angularDrag) ? std::max(rb->angularDrag, 0.0f) : 0.0f;
      v /= 1.0f + drag * dt;
      w /= 1.0f + angularDrag * dt;
      btVector3 bv = ToBt(v) * linearFactor;
      body.setLinearVelocity(bv);
      body.setAngularVelocity(ToBt(w) * angularFactor);
      body.setGravity(rb->useGravity ? gravity : btVector3(0, 0, 0));
      st.stepVelocity = FromBt(bv + (rb->useGravity ? gravity * dt : btVector3(0, 0, 0)) * linearFactor);
      // Kept for the axes held still, which only a constrained body has.
      if (rb->constraints != RigidbodyConstraints::None) {
        st.frozenOrigin = body.getWorldTransform().getOrigin();
        st.frozenRotation = body.getWorldTransform().getRotation();
      }
    }
    st.force = st.acceleration = st.impulse = st.velocityChange = glm::vec3(0.0f);
    st.torque = st.angularAcceleration = st.angularImpulse = st.angularVelocityChange = glm::vec3(0.0f);
  }
}

void PhysicsWorld::Impl::SyncAfterStep(float dt) {
  for (size_t i = 0; i < bodies_.size(); ++i) {
    PrefetchBody(i);
    Rigidbody* rb = bodies_[i];
    BodyState& st = *rb->state_;
    btRigidBody& body = *st.body;
    if (st.kinematic) {
      if (st.hasMovePosition) rb->transform.SetPosition(st.movePosition);
      if (st.hasMoveRotation) rb->transform.SetRotation(st.moveRotation);
      st.hasMovePosition = st.hasMoveRotation = false;
      st.objectPose = body.getWorldTransform() * st.toObject;
    } else {
      if (!st.inBullet) StepApart(body, dt);
      btTransform pose = body.getWorldTransform();
      // Frozen axes stay exactly where they were; the solver's position fixes may not.
      if (rb->constraints != RigidbodyConstraints::None) {
        btVector3 origin = pose.getOrigin();
        btVector3 v = body.getLinearVelocity();
        const RigidbodyConstraints axes[3] = {RigidbodyConstraints::FreezePositionX,
                                              RigidbodyConstraints::FreezePositionY,
                                              RigidbodyConstraints::FreezePositionZ};
        for (int i = 0; i < 3; ++i) {
          if (HasAny(rb->constraints, axes[i])) {
            origin[i] = st.frozenOrigin[i];
            v[i] = 0;
          }
        }
        pose.setOrigin(origin);
        if ((rb->constraints & RigidbodyConstraints::FreezeRotation) ==
            RigidbodyConstraints::FreezeRotation) {
          pose.setRotation(st.frozenRotation);
          body.setAngularVelocity(btVector3(0, 0, 0));
        }
        body.setLinearVelocity(v);
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
      }
      st.objectPose = pose * st.toObject;
      rb->transform.SetPositionAndRotation(FromBt(st.objectPose.getOrigin()),
                                           glm::normalize(FromBt(st.objectPose.getRotation())));
      rb->velocity = FromBt(body.getLinearVelocity());
      rb->angularVelocity = FromBt(body.getAngularVelocity());
    }
    bodySeen_[i] = rb->transform.ChangeCount();
    st.paired = true;
    if (st.inBullet) RefreshBounds(*bt_->world, body);
  }
  // Triggers riding on bodies follow them. Their bounds in the triggers' world serve queries
  // alone: they are brought up to date before the next use of that world, which many steps never
  // see. Their poses wait as well: the trigger step works them out from their bodies' poses itself.
  ++riderRound_;
  riderPosesStale_ = triggerBoundsStale_ = true;
}

}  // namespace tw::platform
