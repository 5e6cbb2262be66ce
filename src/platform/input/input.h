#pragma once

#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/input/key_code.h"
#include "platform/input/touch.h"
#include "platform/scene/frame_system.h"
#include "platform/time/time.h"

namespace tw::platform {

// Touches, keys and the pointer as one stable snapshot per frame. Events are injected at any
// time (by the front-end or a test) and take effect at the next BeginFrame, the first point of
// the frame, so every component sees the same state all frame long.
//
// A touch shows Began in its first frame, then Moved or Stationary, then Ended or Canceled for
// one frame, and is gone the frame after. A touch that begins and ends between two frames still
// shows Began for a frame and Ended the next: no press is lost. GetKeyDown / GetKeyUp hold for
// the frame in which the key went down or up; a key pressed and released between two frames
// reports both.
class Input : public FrameSystem {
 public:
  static constexpr int kMouseButtons = 3;
  using HudPredicate = std::function<bool(glm::vec2 screenPoint)>;

  explicit Input(const Time& time);

  // Injected events.
  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);
  void TouchDown(int fingerId, glm::vec2 position);
  void TouchMove(int fingerId, glm::vec2 position);
  void TouchUp(int fingerId, glm::vec2 position);
  void TouchCancel(int fingerId);
  void PointerMove(glm::vec2 position);
  void PointerButtonDown(int button);  // 0 left, 1 right, 2 middle
  void PointerButtonUp(int button);
  void Wheel(glm::vec2 delta);

  // The frame's snapshot.
  bool GetKey(KeyCode key) const { return Bit(held_, key); }
  bool GetKeyDown(KeyCode key) const { return Bit(down_, key); }
  bool GetKeyUp(KeyCode key) const { return Bit(up_, key); }
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const;  // index 0..TouchCount()-1
  const std::vector<Touch>& Touches() const { return touches_; }
  const Touch* FindTouch(int fingerId) const;
  glm::vec2 MousePosition() const { return pointer_; }
  bool GetMouseButton(int button) const { return Button(buttonHeld_, button); }
  bool GetMouseButtonDown(int button) const { return Button(buttonDown_, button); }
  bool GetMouseButtonUp(int button) const { return Button(buttonUp_, button); }
  glm::vec2 MouseScrollDelta() const { return wheel_; }

  // "Is this point over a HUD widget?" is the UI's to answer; without an answer nothing is.
  void SetHudPredicate(HudPredicate predicate) { overHud_ = std::move(predicate); }
  bool IsOverHud(glm::vec2 screenPoint) const { return overHud_ && overHud_(screenPoint); }
  bool IsTouchOverHud(int fingerId) const;
  bool IsPointerOverHud() const { return IsOverHud(pointer_); }

  // A new touch within tapTime real seconds and tapDistance pixels of the previous one
  // counts one more tap.
  float tapTime = 0.5f;
  float tapDistance = 40.0f;

  void BeginFrame() override;

 private:
  enum class Kind {
    KeyDown,
    KeyUp,
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    Move,
    ButtonDown,
    ButtonUp,
    Wheel
  };
  struct Event {
    Kind kind;
    int id = 0;  // finger, button or key
    glm::vec2 value{0.0f};
  };
  using KeyBits = std::array<bool, static_cast<size_t>(KeyCode::Count)>;
  using ButtonBits = std::array<bool, kMouseButtons>;

  static bool Bit(const KeyBits& bits, KeyCode key) {
    const auto i = static_cast<size_t>(key);
    return i < bits.size() && bits[i];
  }
  static bool Button(const ButtonBits& bits, int b) {
    return b >= 0 && b < kMouseButtons && bits[static_cast<size_t>(b)];
  }
  // False when the event must wait for the next frame.
  bool ApplyTouch(const Event& e);
  Touch* Find(int fingerId);

  const Time& time_;
  std::vector<Event> queue_;
  // BeginFrame's working lists, kept between frames so that a frame's input allocates nothing.
  std::vector<Event> events_;
  std::vector<Event> later_;
  std::vector<int> begun_;
  std::vector<int> waiting_;  // fingers whose events wait for the next frame, in order
  std::vector<Touch> touches_;
  std::vector<glm::vec2> framePositions_;  // each touch's position at the start of the frame
  KeyBits held_{}, down_{}, up_{};
  ButtonBits buttonHeld_{}, buttonDown_{}, buttonUp_{};
  glm::vec2 pointer_{0.0f};
  glm::vec2 wheel_{0.0f};
  HudPredicate overHud_;
  double lastTapTime_ = -1e9;
  glm::vec2 lastTapPosition_{0.0f};
  int lastTapCount_ = 0;
};

}  // namespace tw::platform
