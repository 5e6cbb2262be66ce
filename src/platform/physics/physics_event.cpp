/*
 * Hands a step's trigger or collision event to the components on both sides. Send resolves the two
 * handles, then Deliver runs once per side, turning the contact data to that side's view.
 */
#include "platform/physics/physics_event.h"

#include "platform/physics/bullet_state.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"

namespace tw::platform {

void PhysicsWorld::Event::Send() const {
  Collider* ca = a.Get();
  Collider* cb = b.Get();
  // If either side is gone, neither is told.
  if (!ca || !cb) return;
  Deliver(*ca, *cb, true);
  Deliver(*cb, *ca, false);
}

void PhysicsWorld::Event::Deliver(Collider& self, Collider& other, bool selfIsA) const {
  Collision collision;
  if (kind == Kind::Collide) {
    collision.collider = &other;
    collision.rigidbody = other.state_->body;
    collision.gameObject = &other.gameObject;
    collision.thisCollider = &self;
    // The other's velocity minus one's own: with A at 1 and B at -2 along x, a gets -3 and b gets
    // 3.
    collision.relativeVelocity = selfIsA ? velocityB - velocityA : velocityA - velocityB;
    collision.relativeSpeed = glm::length(collision.relativeVelocity);
    collision.point = point;
    collision.normal = selfIsA ? normal : -normal;
  }
  GameObject* targets[2] = {&self.gameObject, nullptr};
  // A body on the collider's own object is left out, or its components would hear the event twice.
  if (Rigidbody* body = self.state_->body; body && &body->gameObject != &self.gameObject) {
    targets[1] = &body->gameObject;
  }
  for (GameObject* target : targets) {
    if (!target) continue;
    const auto& components = target->Components();
    const size_t count = components.size();  // components added by a handler wait for the next event
    // The size is read again each time because a handler may also shorten the list.
    for (size_t i = 0; i < count && i < components.size(); ++i) {
      Component& comp = *components[i];
      switch (kind) {
        case Kind::Enter:
          comp.OnTriggerEnter(other);
          break;
        case Kind::Exit:
          comp.OnTriggerExit(other);
          break;
        case Kind::Collide:
          comp.OnCollisionEnter(collision);
          break;
      }
    }
  }
}

}  // namespace tw::platform
