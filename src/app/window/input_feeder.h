#pragma once

#include <cstdint>
#include <map>

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include "platform/input/key_code.h"

namespace tw::platform {
class Input;
}

namespace tw::window {

// Turns SDL's events into the engine's input state: the left mouse button is one touch (finger
// 0), SDL touch events are touches of their own, keys go through as keys (WASD and the arrows
// for the stick, Shift, Space, E, Esc as the back key), the wheel as the scroll delta.
// Positions become screen pixels from the bottom-left corner.
class InputFeeder {
 public:
  static constexpr int kMouseFinger = 0;

  static platform::KeyCode KeyFromSdl(SDL_Keycode key);

  // Window size in its own units and in drawable pixels (they differ on high-density screens).
  void SetScreen(glm::ivec2 window, glm::ivec2 pixels);
  // False when the event is none of input's business.
  bool Feed(const SDL_Event& e, platform::Input& input);
  // Lifts every key and touch: on focus loss nothing stays held.
  void ReleaseAll(platform::Input& input);

 private:
  glm::vec2 FromWindow(float x, float y) const;
  int FingerOf(SDL_FingerID id, bool create);

  glm::vec2 window_{1280.0f, 720.0f};
  glm::vec2 pixels_{1280.0f, 720.0f};
  bool mouseDown_ = false;
  std::map<SDL_FingerID, int> fingers_;
  std::map<int, bool> keysDown_;
  int nextFinger_ = 1;
};

}  // namespace tw::window
