#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "app/window/camera_view.h"

namespace tw::platform {
class Scene;
}

namespace tw::window {

// Tells the scene about the screen it is shown on: the pixel size the cameras and the HUD
// convert with, and the projection follow widgets use (the view the picture is drawn from,
// found once per frame when first asked).
class ScreenLink {
 public:
  ScreenLink() : cache_(std::make_shared<Cache>()) {}

  // Call before each frame, and again after a frame that rebuilt the scene.
  void Share(platform::Scene& scene, glm::ivec2 pixels);

 private:
  struct Cache {
    const platform::Scene* scene = nullptr;
    int64_t frame = -1;
    glm::ivec2 size{1280, 720};
    CameraView view;
    const CameraView& Get();
  };
  std::shared_ptr<Cache> cache_;  // shared with the scene's projection, which may outlive this
};

}  // namespace tw::window
