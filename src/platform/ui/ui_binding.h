#pragma once

#include "platform/tween/tween_callback.h"

namespace tw::platform {

// What a HUD control calls: a function, or an operation by name on a component (the scene's
// button bindings). Same shape as a tween callback.
using UIBinding = TweenCallback;

}  // namespace tw::platform
