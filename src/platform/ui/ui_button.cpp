#include "platform/ui/ui_button.h"

namespace tw::platform {

void UIButton::Press() {
  if (!IsActiveAndEnabled() || pressed_) return;
  pressed_ = true;
  onPress.Run();
}

void UIButton::Release(bool over) {
  if (!pressed_) return;
  pressed_ = false;
  onRelease.Run();
  if (over && IsActiveAndEnabled()) onClick.Run();
}

void UIButton::Click() {
  Press();
  Release(true);
}

}  // namespace tw::platform
