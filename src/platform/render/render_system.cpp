/*
 * Keeps the list of particle systems belonging to a scene and steps them in the animation stage.
 * Each listed system stores its own index, so Remove can blank its slot at once and the next
 * AdvanceAnimation closes the gaps.
 */
#include "platform/render/render_system.h"

#include "platform/render/particle_system.h"
#include "platform/scene/scene.h"

namespace tw::platform {

RenderSystem& RenderSystem::Of(Scene& scene) {
  if (auto* s = scene.GetSystem<RenderSystem>()) return *s;
  return scene.AddSystem<RenderSystem>(scene);
}

void RenderSystem::Add(ParticleSystem& p) {
  if (p.system_ == this) return;
  if (p.system_) p.system_->Remove(p);
  p.system_ = this;
  p.systemSlot_ = static_cast<int>(particles_.size());
  particles_.push_back(&p);
}

void RenderSystem::Remove(ParticleSystem& p) {
  if (p.system_ != this) return;
  // Blanking instead of erasing keeps the other stored indices right, even when a Step removes a
  // system during the loop below.
  particles_[static_cast<size_t>(p.systemSlot_)] = nullptr;
  ++holes_;
  p.system_ = nullptr;
  p.systemSlot_ = -1;
}

void RenderSystem::AdvanceAnimation(float dt) {
  if (holes_ > 0) {
    size_t w = 0;
    for (ParticleSystem* p : particles_) {
      if (!p) continue;
      p->systemSlot_ = static_cast<int>(w);
      particles_[w++] = p;
    }
    particles_.resize(w);
    holes_ = 0;
  }
  // Systems added by a Step land past n and wait for the next pass.
  const size_t n = particles_.size();
  for (size_t i = 0; i < n; ++i) {
    ParticleSystem* p = particles_[i];
    if (!p) continue;
    const float step = p->useUnscaledTime ? scene_.time.unscaledDeltaTime : dt;
    p->Step(step * p->simulationSpeed);
  }
}

}  // namespace tw::platform
