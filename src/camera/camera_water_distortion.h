#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class Material;
class Renderer;
}  // namespace tw::platform

namespace tw::camera {

// Water running off the lens after the camera rises out of the sea: an overlay whose
// distortion fades out over about thirty frames.
class CameraWaterDistortion : public platform::Component {
 public:
  static void Describe(platform::FieldList<CameraWaterDistortion>& fields);
  static constexpr const char* kIntensity = "_Intensity";
  static constexpr const char* kNormal = "_Normal";

  platform::Ref<platform::Renderer> myRenderer;
  // The overlay's material; the renderer's own when the scene sets none.
  std::shared_ptr<platform::Material> myDistortionMat;
  bool isSplashing = false;
  float splashIntensity = 0.0f;
  glm::vec2 splashOffset{0.0f};

  void SplashCamera();

  void Start() override;
  void Update() override;

  std::string_view TypeName() const override { return "CameraWaterDistortion"; }

 private:
  void ShowOverlay(bool shown);
  platform::Material* Mat() const;
};

}  // namespace tw::camera
