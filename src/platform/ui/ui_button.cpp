/*
 * Ties a button's method names to its target's components when it starts, then runs the bindings
 * as input arrives. A release without a press before it does nothing.
 */
#include "platform/ui/ui_button.h"

namespace tw::platform {

namespace {

// The component of an object that registers an operation name, or none.
Component* Answering(GameObject& object, const std::string& method) {
  for (const auto& c : object.Components()) {
    if (c->Methods().Find(method)) return c.get();
  }
  return nullptr;
}

}  // namespace

void UIButton::Start() {
  GameObject* o = target.Get();
  if (!o) return;
  auto bind = [o](UIBinding& binding, const std::string& method) {
    // A binding already set from code wins over the name in scene data.
    if (method.empty() || binding.IsSet()) return;
    if (Component* c = Answering(*o, method)) binding = UIBinding(*c, method);
  };
  bind(onPress, onPressMethod);
  bind(onRelease, onReleaseMethod);
  bind(onClick, onClickMethod);
}

void UIButton::Press() {
  if (!IsActiveAndEnabled() || pressed_) return;
  pressed_ = true;
  onPress.Run();
}

void UIButton::Release(bool over) {
  if (!pressed_) return;
  // Cleared before the callbacks, so a Release called from one of them returns at once.
  pressed_ = false;
  onRelease.Run();
  // Tested after onRelease, which may have disabled the button; then no click follows.
  if (over && IsActiveAndEnabled()) onClick.Run();
}

void UIButton::Click() {
  Press();
  Release(true);
}

}  // namespace tw::platform
