#pragma once

#include <cstddef>

#include "platform/core/slot_list.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_settings.h"
#include "platform/scene/frame_system.h"

namespace tw::platform {

class ParticleSystem;
class Scene;

// The scene's render state that belongs to no object: fog and ambient settings, the quality
// levels and the screen size the cameras convert with. It also simulates the particle systems,
// in the frame's animation stage.
class RenderSystem : public FrameSystem {
 public:
  explicit RenderSystem(Scene& scene) : scene_(scene) {}
  // The scene's render system, added on first use.
  static RenderSystem& Of(Scene& scene);

  RenderSettings settings;
  QualitySettings quality;
  int screenWidth = 1280;  // pixels
  int screenHeight = 720;

  void AdvanceAnimation(float dt) override;
  size_t ParticleSystemCount() const { return particles_.Count(); }

 private:
  friend class ParticleSystem;
  void Add(ParticleSystem& p);

  Scene& scene_;
  SlotList<ParticleSystem> particles_;
};

}  // namespace tw::platform
