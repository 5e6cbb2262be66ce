#pragma once

#include <glm/glm.hpp>

namespace tw::platform {
class Scene;
class Input;
}  // namespace tw::platform

namespace tw::window {

// The keys a desktop player presses this frame, for the controls that stand in for touches.
struct HeldKeys {
  bool up = false;
  bool down = false;
  bool left = false;
  bool right = false;
  bool bite = false;    // Space
  bool sprint = false;  // Shift
  bool eat = false;     // E
};

// Keys in place of fingers: the stick keys hold a finger of their own on the move stick and
// drag it their way, Space presses the bite button, Shift toggles sprinting when it goes down,
// and E eats while held. The game sees only what a touch player gives it.
class KeyStandIns {
 public:
  static constexpr int kStickFinger = 900;

  void Update(platform::Scene& scene, platform::Input& input, const HeldKeys& keys);

 private:
  bool stickHeld_ = false;
  glm::vec2 stickAt_{0.0f};
  HeldKeys last_;
};

}  // namespace tw::window
