#pragma once

#include <glm/glm.hpp>

namespace tw::platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as seen in this frame. Positions are in screen pixels.
struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};  // since the previous frame
  int tapCount = 1;               // taps in a row at about the same place
};

}  // namespace tw::platform
