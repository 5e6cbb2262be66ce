#pragma once

#include <glm/glm.hpp>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::platform {

// Moves its object after a target after each frame's updates: each frame it closes frame
// time × damping of the gap to the target's position plus offset; with rotationDamping
// above 0 it also turns toward the target's rotation the same way. Nothing without a target.
class SmoothFollow : public Component {
 public:
  Ref<GameObject> target;
  glm::vec3 offset{0.0f};  // world
  float damping = 3.0f;
  float rotationDamping = 0.0f;

  void SetTarget(GameObject* object) { target = Ref<GameObject>(object); }
  void Follow(float dt);
  void LateUpdate() override;
  std::string_view TypeName() const override { return "SmoothFollow"; }
};

}  // namespace tw::platform
