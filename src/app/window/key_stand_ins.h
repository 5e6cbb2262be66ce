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
  bool swimUp = false;
  bool swimDown = false;
  bool swipe = false;
  bool roar = false;
  bool growl = false;
  bool stats = false;     // opens the attributes, skills and buffs screen, or closes it
  glm::vec2 stick{0.0f};  // a gamepad's stick, -1..1 each way, over the four keys when moved
  float wheel = 0.0f;     // mouse wheel notches this frame, away from the player positive
};

// Keys in place of fingers: the stick keys (or a gamepad's stick) hold a finger of their own on
// the move stick and drag it their way, the attack keys press their buttons, the sprint key
// toggles sprinting when it goes down, the eat and swim keys hold theirs while held. The wheel pinches two
// fingers of its own in the middle of the screen (down, moved, lifted over three frames; turning away brings
// them together, which zooms in), when no other finger is down: the camera zooms only on a pinch of free
// fingers. The game sees only what a touch player gives it.
class KeyStandIns {
 public:
  static constexpr int kStickFinger = 900;
  static constexpr int kPinchFingers[2] = {901, 902};
  static constexpr float kPinchSpan = 240.0f;     // pixels between the fingers as they land
  static constexpr float kPinchPerNotch = 40.0f;  // pixels they close by for one notch

  void Update(platform::Scene& scene, platform::Input& input, const HeldKeys& keys);

 private:
  void Pinch(platform::Scene& scene, platform::Input& input, float notches);

  enum class PinchStep { Idle, Landed, Moved };
  PinchStep pinch_ = PinchStep::Idle;
  float pendingNotches_ = 0.0f;
  glm::vec2 pinchCentre_{0.0f};
  bool stickHeld_ = false;
  glm::vec2 stickAt_{0.0f};
  HeldKeys last_;
};

}  // namespace tw::window
