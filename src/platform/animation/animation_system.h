#pragma once

#include <cstddef>

#include "platform/core/slot_list.h"
#include "platform/scene/frame_system.h"

namespace tw::platform {

class Animation;
class Scene;

// Advances every enabled Animation on an active object once a frame, in the frame's animation
// stage, in the order they were (last) enabled. Animations enabled during the pass join from
// the next frame; disabled or destroyed ones drop out at once.
class AnimationSystem : public FrameSystem {
 public:
  // The scene's animation system, added on first use.
  static AnimationSystem& Of(Scene& scene);

  void AdvanceAnimation(float dt) override;
  size_t Count() const { return list_.Count(); }

 private:
  friend class Animation;
  void Add(Animation& animation);

  SlotList<Animation> list_;
};

}  // namespace tw::platform
