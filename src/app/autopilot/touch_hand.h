#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/ref.h"

namespace tw::platform {
class Scene;
class UIWidget;
}  // namespace tw::platform

namespace tw::input {
class UIJoystick;
}

namespace tw::app {

// The autopilot's fingers: one held on the move stick and dragged, others tapping or holding
// HUD buttons where they are drawn. Everything goes through the scene's input as touches, so
// the game cannot tell the autopilot from a player.
class TouchHand {
 public:
  static constexpr int kStickFinger = 700;
  static constexpr int kFirstTapFinger = 701;
  static constexpr int kFirstHoldFinger = 720;

  // A new scene (a reload): the old fingers went with the old one.
  void Attach(platform::Scene& scene);
  platform::Scene* AttachedTo() const { return scene_; }

  // Drags the stick: x turns right, y swims forward, each -1..1; zero brings the finger back to
  // the centre without lifting it.
  void Stick(glm::vec2 direction);
  glm::vec2 StickDirection() const { return stickDir_; }
  // A quick touch on the named button, if it is shown; false when there is nothing to touch.
  bool Tap(std::string_view buttonName);
  // A finger kept on the named button until Release; false when the button is not shown.
  bool Hold(std::string_view buttonName);
  void Release(std::string_view buttonName);
  bool Holding(std::string_view buttonName) const;
  // Lifts every finger.
  void LetGo();

 private:
  platform::UIWidget* ShownWidget(std::string_view name) const;
  glm::vec2 ScreenPoint(const platform::UIWidget& widget) const;

  platform::Scene* scene_ = nullptr;
  platform::Ref<input::UIJoystick> stick_;
  bool stickDown_ = false;
  glm::vec2 stickAt_{0.0f};
  glm::vec2 stickDir_{0.0f};
  glm::vec2 lastDrag_{0.0f};
  int nextTap_ = 0;
  struct Held {
    std::string button;
    int finger;
    glm::vec2 at;
  };
  std::vector<Held> held_;
};

}  // namespace tw::app
