#pragma once

#include <glm/glm.hpp>
#include <string_view>

#include "platform/core/color.h"
#include "platform/render/ray.h"
#include "platform/scene/component.h"

namespace tw::platform {

// The part of the screen a camera draws into, as fractions of the screen.
struct ViewportRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 1.0f;
  float height = 1.0f;
};

// A view of the scene from its object: looks along +z with +y up and +x to the right.
//
// Conversions use the scene's screen size (RenderSystem). Screen points are pixels from the
// bottom-left corner of the screen; viewport points are fractions of the camera's own rect,
// (0, 0) bottom-left to (1, 1) top-right. For both, z is the distance in front of the camera
// along its forward axis, in world units.
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height in world units
  ViewportRect rect;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
  int cullingMask = -1;
  float depth = 0.0f;  // drawing order among cameras

  float PixelWidth() const;
  float PixelHeight() const;
  float Aspect() const;

  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
  // From the near plane through the point (z is ignored).
  Ray ViewportPointToRay(const glm::vec3& viewport) const;
  Ray ScreenPointToRay(const glm::vec3& screen) const;

  std::string_view TypeName() const override { return "Camera"; }

 private:
  glm::vec2 HalfExtentAt(float distance) const;  // half width and height of the view there
};

}  // namespace tw::platform
