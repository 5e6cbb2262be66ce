#pragma once

#include "platform/data/field_list.h"
#include "platform/scene/ref.h"
#include "platform/ui/ui_binding.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_widget.h"

namespace tw::platform {

// A bar with a value in 0..1. Only the player's drags fire onChange: code that shows a value
// (meters every step, settings restored at start) must not trigger what a drag does.
class UISlider : public UIWidget {
 public:
  static void Describe(FieldList<UISlider>& f) { f.Include<UIWidget>(); }

  UIBinding onChange;
  Ref<UISprite> foreground;  // its fill follows the value, if set

  float Value() const { return value_; }
  void SetValue(float value);  // from code: fires nothing
  void Drag(float value);      // from the player: fires onChange when the value changes

  std::string_view TypeName() const override { return "UISlider"; }

 private:
  bool Store(float value);
  float value_ = 0.0f;
};

// Sets the value of the slider a reference holds, if it still holds one; fires nothing.
inline void SetSliderValue(const Ref<UISlider>& slider, float value) {
  if (UISlider* s = slider.Get()) s->SetValue(value);
}

}  // namespace tw::platform
