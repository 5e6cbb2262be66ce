#pragma once

#include <glm/glm.hpp>

namespace tw::platform {
class Scene;
}

namespace tw::window {

class CameraView;

// The scene-wide look of one frame, read from the render state and the sky system: sky and
// light colours, the sun's direction, fog, and whether the camera is under the water.
struct SceneLook {
  enum FogKind { kNoFog = 0, kLinear = 1, kExponential = 2, kExponentialSquared = 3 };

  static SceneLook From(const platform::Scene& scene, const CameraView& view);

  glm::vec3 skyColor{0.4f, 0.65f, 1.0f};
  glm::vec3 horizonColor{0.7f, 0.8f, 0.9f};
  glm::vec3 cloudColor{1.0f};
  glm::vec3 sunDirection{0.3f, 0.8f, 0.2f};  // towards the sun (or the moon at night)
  glm::vec3 lightColor{1.0f};
  glm::vec3 ambient{0.3f};
  int fogKind = kNoFog;
  glm::vec3 fogColor{0.5f};
  float fogStart = 0.0f;
  float fogEnd = 300.0f;
  float fogDensity = 0.01f;
  bool underwater = false;
  glm::vec3 waterColor{0.05f, 0.36f, 0.42f};  // what the sea looks like from inside, lit
  float timeOfDay = 12.0f;

  // Until the game sets an underwater fog of its own, the front-end's water haze hides the far
  // sea, as the view from inside water should.
  static constexpr float kWaterHaze = 0.009f;
};

}  // namespace tw::window
