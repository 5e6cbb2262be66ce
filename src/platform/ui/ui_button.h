#pragma once

#include <string_view>

#include "platform/scene/component.h"
#include "platform/ui/ui_binding.h"

namespace tw::platform {

// A HUD button: press, release and click each call their binding (usually an operation by
// name on a game component). A click is a release over the button after a press. A disabled
// button or one on an inactive object does nothing.
class UIButton : public Component {
 public:
  UIBinding onPress;
  UIBinding onRelease;
  UIBinding onClick;

  void Press();
  void Release(bool over = true);
  void Click();  // a press and release at once
  bool IsPressed() const { return pressed_; }

  void OnDisable() override { pressed_ = false; }
  std::string_view TypeName() const override { return "UIButton"; }

 private:
  bool pressed_ = false;
};

}  // namespace tw::platform
