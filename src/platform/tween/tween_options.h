#pragma once

#include "platform/scene/transform.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_callback.h"

namespace tw::platform {

enum class TweenLoop {
  Once,      // runs once, then completes
  Loop,      // restarts from the beginning, never completes
  PingPong,  // runs forward and back, never completes
};

enum class PathKind {
  // Cubic segments; each segment's points come in the order start, end handle, start
  // handle, end, and a segment's end starts the next: 4, 7, 10 ... points.
  Bezier,
  // Through every point.
  CatmullRom,
};

struct TweenOptions {
  Ease ease = Ease::Linear;
  float delay = 0.0f;
  TweenLoop loop = TweenLoop::Once;
  bool unscaledTime = false;  // ignore the time scale
  // Move to and paths: Self reads positions as local to the parent. Move by and rotate by:
  // Self reads the amount along the object's own axes. Rotate to: Self sets the local rotation.
  Space space = Space::World;
  TweenCallback onUpdate;    // after each write
  TweenCallback onComplete;  // once, after the last write of a tween that runs once
};

}  // namespace tw::platform
