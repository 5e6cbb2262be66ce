#pragma once

#include <glm/glm.hpp>

#include "platform/core/color.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_tweener.h"

namespace tw::platform {

// The alpha of the widget on its object.
class UITweenAlpha : public UITweener {
 public:
  static void Describe(FieldList<UITweenAlpha>& f) {
    f.Include<UITweener>();
    f.Add("from", &UITweenAlpha::from).Min(0).Max(1);
    f.Add("to", &UITweenAlpha::to).Min(0).Max(1);
  }

  float from{1.0f};
  float to{1.0f};

  // Tweens the object's alpha from where it is to the given value: reuses the object's
  // tweener of this kind or adds one, and plays it forward from the start.
  static UITweenAlpha& Begin(GameObject& object, float duration, const float& value);

  Property TweenedProperty() const override { return Property::Color; }
  std::string_view TypeName() const override { return "UITweenAlpha"; }

 protected:
  void Write(float eased) override;
};

}  // namespace tw::platform
