#pragma once

#include <glm/glm.hpp>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::platform {

// Turns its object toward a target after each frame's updates: smoothly (a spherical step of
// frame time × damping toward the look rotation) or at once. Nothing without a target.
class SmoothLookAt : public Component {
 public:
  Ref<GameObject> target;
  float damping = 6.0f;
  bool smooth = true;
  glm::vec3 targetOffset{0.0f};  // world offset of the point looked at

  void SetTarget(GameObject* object) { target = Ref<GameObject>(object); }
  void Turn(float dt);
  void LateUpdate() override;
  std::string_view TypeName() const override { return "SmoothLookAt"; }
};

}  // namespace tw::platform
