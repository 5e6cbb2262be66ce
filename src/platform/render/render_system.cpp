/*
 * Finds or creates a scene's render system and steps its particle systems.
 */
#include "platform/render/render_system.h"

#include "platform/render/particle_system.h"
#include "platform/scene/scene.h"

namespace tw::platform {

RenderSystem& RenderSystem::Of(Scene& scene) {
  if (auto* s = scene.GetSystem<RenderSystem>()) return *s;
  return scene.AddSystem<RenderSystem>(scene);
}

void RenderSystem::Add(ParticleSystem& p) { particles_.Add(p); }

void RenderSystem::AdvanceAnimation(float dt) {
  particles_.ForEach([this, dt](ParticleSystem& p) {
    // Unscaled systems ignore the dt passed in, so they keep moving while timeScale is 0.
    const float step = p.useUnscaledTime ? scene_.time.unscaledDeltaTime : dt;
    p.Step(step * p.simulationSpeed);
  });
}

}  // namespace tw::platform
