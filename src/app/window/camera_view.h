#pragma once

#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tw::platform {
class GameObject;
class Scene;
}  // namespace tw::platform

namespace tw::window {

// Where the picture is taken from: the object with the chase camera, else the first render
// camera, else a fixed view over the origin. Looks along the object's +z with +y up and +x to
// the right, as the engine's cameras do.
class CameraView {
 public:
  static CameraView Find(const platform::Scene& scene, int width, int height);
  static CameraView Fixed(int width, int height);

  glm::vec3 position{0.0f, 5.0f, -20.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  int width = 1280;
  int height = 720;
  // The object the chase camera orbits, if any: the view moves with it when it is drawn
  // between physics steps, so the player stays put on screen and the world glides.
  const platform::GameObject* followed = nullptr;

  glm::vec3 Forward() const { return rotation * glm::vec3(0, 0, 1); }
  glm::mat4 View() const;
  glm::mat4 Projection() const;
  glm::mat4 ViewProjection() const { return Projection() * View(); }
  // Pixels from the bottom-left corner and the distance in front; none behind the camera.
  std::optional<glm::vec3> WorldToScreen(const glm::vec3& world) const;

 private:
  void Sanitize();
};

}  // namespace tw::window
