#pragma once

#include <string_view>

#include "platform/core/color.h"
#include "platform/scene/component.h"

namespace tw::platform {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

// A light source; the front-end lights the scene with every enabled one.
class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1.0f;
  float range = 10.0f;      // point and spot
  float spotAngle = 30.0f;  // degrees
  LightShadows shadows = LightShadows::None;
  float shadowStrength = 1.0f;
  int cullingMask = -1;  // layers it lights

  std::string_view TypeName() const override { return "Light"; }
};

}  // namespace tw::platform
