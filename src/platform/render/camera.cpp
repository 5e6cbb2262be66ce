/*
 * Converts points between world, viewport and screen space and builds picking rays. The
 * conversions meet in viewport space: world to screen and back chain two steps through it, so the
 * projection maths stays in the world/viewport pair and the rect offset in the screen/viewport
 * pair. Pixel sizes are read from the scene's RenderSystem on each call, so a resize takes effect
 * at once and nothing is cached.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/render/render_system.h"
#include "platform/scene/scene.h"

namespace tw::platform {
namespace {

// Keeps the divisions in Aspect and ScreenToViewportPoint defined when the screen or the rect has
// zero size.
constexpr float kMinPixels = 1.0f;

}  // namespace

float Camera::PixelWidth() const {
  const RenderSystem& r = RenderSystem::Of(scene);
  return std::max(static_cast<float>(r.screenWidth) * rect.width, kMinPixels);
}

float Camera::PixelHeight() const {
  const RenderSystem& r = RenderSystem::Of(scene);
  return std::max(static_cast<float>(r.screenHeight) * rect.height, kMinPixels);
}

float Camera::Aspect() const { return PixelWidth() / PixelHeight(); }

// With a field of view of 60 and a distance of 10, half the height is 10 * tan(30°), about 5.77. A
// negative distance gives negative extents in perspective, and the two world/viewport conversions
// rely on that sign to undo each other behind the camera.
glm::vec2 Camera::HalfExtentAt(float distance) const {
  float halfHeight;
  if (orthographic) {
    halfHeight = orthographicSize;
  } else {
    const float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
    halfHeight = distance * std::tan(glm::radians(fov) * 0.5f);
  }
  return {halfHeight * Aspect(), halfHeight};
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec3 local = glm::inverse(transform.Rotation()) * (world - transform.Position());
  float z = local.z;
  // A point in the camera's own plane has no projection; nudge it in front (or behind).
  if (!orthographic && std::fabs(z) < 1e-6f) z = std::signbit(z) ? -1e-6f : 1e-6f;
  glm::vec2 half = HalfExtentAt(z);
  // Reached, for instance, with an orthographicSize of 0, which would otherwise divide by zero.
  if (std::fabs(half.x) < 1e-12f) half.x = 1e-12f;
  if (std::fabs(half.y) < 1e-12f) half.y = 1e-12f;
  // Depth is the unnudged local.z.
  return {0.5f + 0.5f * local.x / half.x, 0.5f + 0.5f * local.y / half.y, local.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  const glm::vec2 half = HalfExtentAt(viewport.z);
  const glm::vec3 local{(viewport.x - 0.5f) * 2.0f * half.x, (viewport.y - 0.5f) * 2.0f * half.y, viewport.z};
  return transform.Position() + transform.Rotation() * local;
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
  const RenderSystem& r = RenderSystem::Of(scene);
  const float left = rect.x * static_cast<float>(r.screenWidth);
  const float bottom = rect.y * static_cast<float>(r.screenHeight);
  return {(screen.x - left) / PixelWidth(), (screen.y - bottom) / PixelHeight(), screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
  const RenderSystem& r = RenderSystem::Of(scene);
  const float left = rect.x * static_cast<float>(r.screenWidth);
  const float bottom = rect.y * static_cast<float>(r.screenHeight);
  return {left + viewport.x * PixelWidth(), bottom + viewport.y * PixelHeight(), viewport.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
  const glm::vec3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  if (orthographic) return {origin, transform.Forward()};
  // A second point one unit deeper gives the direction even when nearClipPlane is 0 and the origin
  // falls on the camera itself.
  const glm::vec3 through = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane + 1.0f});
  return {origin, glm::normalize(through - origin)};
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace tw::platform
