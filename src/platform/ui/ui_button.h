#pragma once

#include <string>
#include <string_view>

#include "platform/data/field_list.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/ui/ui_binding.h"

namespace tw::platform {

// A HUD button: press, release and click each call their binding (usually an operation by
// name on a game component). A click is a release over the button after a press. A disabled
// button or one on an inactive object does nothing.
class UIButton : public Component {
 public:
  // In scene data a button names an object and the operations it calls there; the first
  // component of that object that registers the name answers.
  static void Describe(FieldList<UIButton>& f) {
    f.Add("target", &UIButton::target);
    f.Add("onPressMethod", &UIButton::onPressMethod);
    f.Add("onReleaseMethod", &UIButton::onReleaseMethod);
    f.Add("onClickMethod", &UIButton::onClickMethod);
  }

  Ref<GameObject> target;
  std::string onPressMethod;
  std::string onReleaseMethod;
  std::string onClickMethod;

  UIBinding onPress;
  UIBinding onRelease;
  UIBinding onClick;

  void Press();
  void Release(bool over = true);
  void Click();  // a press and release at once
  bool IsPressed() const { return pressed_; }

  void Start() override;
  void OnDisable() override { pressed_ = false; }
  std::string_view TypeName() const override { return "UIButton"; }

 private:
  bool pressed_ = false;
};

}  // namespace tw::platform
