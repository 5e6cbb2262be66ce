/*
 * Steps a scene's Animations: Of finds or creates the scene's system, Add lists an Animation, and
 * AdvanceAnimation hands the frame's dt to each listed one.
 */
#include "platform/animation/animation_system.h"

#include "platform/animation/animation.h"
#include "platform/scene/scene.h"

namespace tw::platform {

AnimationSystem& AnimationSystem::Of(Scene& scene) {
  if (auto* s = scene.GetSystem<AnimationSystem>()) return *s;
  return scene.AddSystem<AnimationSystem>();
}

void AnimationSystem::Add(Animation& animation) { list_.Add(animation); }

void AnimationSystem::AdvanceAnimation(float dt) {
  list_.ForEach([dt](Animation& a) { a.Advance(dt); });
}

}  // namespace tw::platform
