#pragma once

#include <glm/glm.hpp>

namespace tw::platform {

class Collider;
class Rigidbody;
class Transform;

// Whether a query reports trigger volumes. Rays hit them by default: the game finds water that way.
enum class QueryTriggerInteraction { Collide, Ignore };

// The closest hit of a ray or sweep. The pointers are valid until the scene next destroys objects.
struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's body; none when it is static
  Transform* transform = nullptr;  // the collider's object
};

}  // namespace tw::platform
