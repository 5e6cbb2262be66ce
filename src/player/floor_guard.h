#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/ref.h"

namespace tw::platform {
class CapsuleCollider;
class Rigidbody;
class Scene;
class TerrainCollider;
}  // namespace tw::platform

namespace tw::player {

// Keeps the player's capsule out of the sea floor. The game turns the body by writing its rotation
// (the chase camera steers it every frame), and such a turn swings the capsule about its belly
// point, into a slope if one is near; the physics never sees it as motion, and a capsule whose
// middle ends up beneath a triangle is pushed on through it. A height field has no overhangs, so
// straight up always leads out of it.
class FloorGuard {
 public:
  // How far the capsule reaches into the scene's height fields along their normal (<= 0: clear),
  // and the normal there. The height fields are looked up at the first call.
  float Depth(platform::Scene& scene, const platform::CapsuleCollider& capsule, glm::vec3& normal);

  // Before a physics step: a capsule deeper than the contacts' own slack is lifted straight up
  // until it only touches, and the part of the body's velocity that would carry it deeper than the
  // slack during the step is taken away. True when it had to move the body.
  bool Keep(platform::Scene& scene, platform::Rigidbody& body, const platform::CapsuleCollider& capsule,
            float stepLength);

  // Whether the capsule was within reach of the floor at the last Keep.
  bool Touching() const { return touching_; }

  static constexpr float kSlack = 0.02f;  // metres of overlap the contacts settle with by themselves
  static constexpr float kReach = 0.1f;   // metres of gap within which the floor counts as touched

 private:
  void FindFloors(platform::Scene& scene);

  std::vector<platform::Ref<platform::TerrainCollider>> floors_;
  bool searched_ = false;
  bool touching_ = false;
};

}  // namespace tw::player
