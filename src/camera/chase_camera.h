#pragma once

#include "platform/scene/component.h"

namespace tw::camera {

// The orbit camera that follows the player.
class ChaseCamera : public platform::Component {
 public:
  std::string_view TypeName() const override { return "ChaseCamera"; }

  float rotationY = 0.0f;
  void SetNewRotationY(float newRotationY) { rotationY = newRotationY; }
};

}  // namespace tw::camera
