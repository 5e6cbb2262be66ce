#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/physics/physics_event.h"
#include "platform/physics/physics_world.h"

class btDispatcher;

namespace tw::platform {

// Contact events: after Bullet's step, which pairs of colliders its manifolds hold touching,
// against those of the step before; a pair that starts touching is a collision enter, with the
// two bodies' velocities of the step.
class PhysicsWorld::ContactEvents {
 public:
  ContactEvents();

  // This step's collision enters, at the end of events.
  void Find(btDispatcher& dispatcher, std::vector<Event>& events);

 private:
  struct Contact {
    uint64_t key;
    Collider* a;
    Collider* b;
    glm::vec3 point;
    glm::vec3 normal;
    bool operator<(const Contact& o) const { return key < o.key; }
  };

  std::vector<Contact> contacts_;
  std::vector<uint64_t> touching_;  // the pairs touching at the last step, by key
  std::vector<uint64_t> nextTouching_;
};

}  // namespace tw::platform
