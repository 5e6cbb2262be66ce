/*
 * Steps Animations in list order through a list of raw pointers. Each one stores its own index, so
 * leaving only nulls a slot and counts a hole, and the next AdvanceAnimation squeezes the holes
 * out before it walks the list.
 */
#include "platform/animation/animation_system.h"

#include "platform/animation/animation.h"
#include "platform/scene/scene.h"

namespace tw::platform {

AnimationSystem& AnimationSystem::Of(Scene& scene) {
  if (auto* s = scene.GetSystem<AnimationSystem>()) return *s;
  return scene.AddSystem<AnimationSystem>();
}

void AnimationSystem::Add(Animation& animation) {
  if (animation.system_ == this) return;
  if (animation.system_) animation.system_->Remove(animation);
  animation.system_ = this;
  animation.systemSlot_ = static_cast<int>(list_.size());
  list_.push_back(&animation);
}

void AnimationSystem::Remove(Animation& animation) {
  if (animation.system_ != this) return;
  // Nulled, not erased: an Animation disabled in the middle of a pass must not shift the entries
  // the loop has still to reach.
  list_[static_cast<size_t>(animation.systemSlot_)] = nullptr;
  ++holes_;
  animation.system_ = nullptr;
  animation.systemSlot_ = -1;
}

void AnimationSystem::Compact() {
  size_t w = 0;
  for (Animation* a : list_) {
    if (!a) continue;
    a->systemSlot_ = static_cast<int>(w);
    list_[w++] = a;
  }
  list_.resize(w);
  holes_ = 0;
}

void AnimationSystem::AdvanceAnimation(float dt) {
  if (holes_ > 0) Compact();
  const size_t n = list_.size();  // enabled during the pass: from the next frame
  for (size_t i = 0; i < n; ++i) {
    if (Animation* a = list_[i]) a->Advance(dt);
  }
}

}  // namespace tw::platform
