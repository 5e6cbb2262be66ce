#pragma once

#include <string>
#include "platform/data/field_list.h"

#include "platform/ui/ui_widget.h"

namespace tw::platform {

enum class FillType { Simple, Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A picture from the HUD atlas by name, optionally drawn only in part (cooldowns, clocks).
class UISprite : public UIWidget {
 public:
  static void Describe(FieldList<UISprite>& f) {
    f.Include<UIWidget>();
    f.Add("spriteName", &UISprite::spriteName);
  }

  std::string spriteName;
  FillType fillType = FillType::Simple;
  bool invertFill = false;

  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1; not-a-number reads as 0

  std::string_view TypeName() const override { return "UISprite"; }

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace tw::platform
