/*
 * Stores a clamped value, passes it to the foreground's fill and reports changes, which only Drag
 * acts on.
 */
#include "platform/ui/ui_slider.h"

#include <algorithm>
#include <cmath>

namespace tw::platform {

bool UISlider::Store(float value) {
  if (std::isnan(value)) return false;
  value = std::clamp(value, 0.0f, 1.0f);
  // Compared after clamping: at 1, a drag to 1.4 changes nothing.
  const bool changed = value != value_;
  value_ = value;
  if (UISprite* fg = foreground.Get()) fg->SetFillAmount(value_);
  return changed;
}

void UISlider::SetValue(float value) { Store(value); }

void UISlider::Drag(float value) {
  if (Store(value)) onChange.Run();
}

}  // namespace tw::platform
