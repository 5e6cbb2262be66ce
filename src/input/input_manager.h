#pragma once

#include <functional>
#include <vector>

#include "platform/scene/component.h"

namespace tw::input {

struct InputEventArgs {
  float pinchDelta = 0.0f;
};

// The back key, and tap, double-tap and pinch events for whoever listens.
class InputManager : public platform::Component {
 public:
  using Handler = std::function<void(InputManager& sender, const InputEventArgs& args)>;

  // An event with several listeners, shared by every InputManager.
  class Event {
   public:
    int Add(Handler handler);
    void Remove(int id);
    void Raise(InputManager& sender, const InputEventArgs& args) const;
    void Clear() { handlers_.clear(); }

   private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 0;
  };
  static Event Tapped;        // NOLINT(readability-identifier-naming): the game's event names
  static Event DoubleTapped;  // NOLINT(readability-identifier-naming)
  static Event Pinched;       // NOLINT(readability-identifier-naming)

  std::string_view TypeName() const override { return "InputManager"; }

  float lastMouseButtonTime = -1.0f;
  bool tapping = false;
  int taps = 0;
  float firstMagnitude = 0.0f;
  float testPinch = 1.0f;

  void Update() override;
};

}  // namespace tw::input
