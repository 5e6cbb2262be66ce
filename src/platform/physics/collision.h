#pragma once

#include <glm/glm.hpp>

namespace tw::platform {

class Collider;
class Rigidbody;
class GameObject;

// A solid contact as one side sees it, passed to OnCollisionEnter. The pointers are valid for the
// call; keep a Ref<> to hold on to any of them.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the other collider's body; none when it is static
  GameObject* gameObject = nullptr;  // the other collider's object
  Collider* thisCollider = nullptr;  // this side's collider
  // The other side's velocity minus this side's, as they met (before the contact was resolved).
  glm::vec3 relativeVelocity{0.0f};
  float relativeSpeed = 0.0f;
  glm::vec3 point{0.0f};   // a contact point, world
  glm::vec3 normal{0.0f};  // world, pointing from the other collider towards this one
};

}  // namespace tw::platform
