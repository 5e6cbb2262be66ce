#pragma once

#include <memory>
#include <string_view>

#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace tw::platform {

// Projects a material onto what lies in its frustum (+z forward) while enabled.
class Projector : public Component {
 public:
  std::shared_ptr<Material> material;
  bool orthographic = false;
  float orthographicSize = 10.0f;  // half height
  float fieldOfView = 60.0f;       // vertical, degrees
  float aspectRatio = 1.0f;
  float nearClipPlane = 0.1f;
  float farClipPlane = 100.0f;
  int ignoreLayers = 0;  // layer bits it does not project onto

  std::string_view TypeName() const override { return "Projector"; }
};

}  // namespace tw::platform
