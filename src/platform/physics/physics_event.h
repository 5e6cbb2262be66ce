#pragma once

#include <glm/glm.hpp>

#include "platform/physics/physics_world.h"
#include "platform/scene/ref.h"

namespace tw::platform {

// A trigger or collision event of a step, sent once the step is done, outside Bullet. It holds
// handles: a side destroyed by an earlier handler is passed over.
struct PhysicsWorld::Event {
  enum class Kind { Enter, Exit, Collide };
  Kind kind;
  Ref<Collider> a;
  Ref<Collider> b;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // from b towards a
  glm::vec3 velocityA{0.0f};
  glm::vec3 velocityB{0.0f};

  // To both sides, a's first, each hearing of the other.
  void Send() const;

 private:
  void Deliver(Collider& self, Collider& other, bool selfIsA) const;
};

}  // namespace tw::platform
