#pragma once

#include <glm/glm.hpp>

#include "platform/core/color.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_tweener.h"

namespace tw::platform {

// The colour (alpha included) of the widget on its object.
class UITweenColor : public UITweener {
 public:
  Color from{Color::White()};
  Color to{Color::White()};

  // Tweens the object's color from where it is to the given value: reuses the object's
  // tweener of this kind or adds one, and plays it forward from the start.
  static UITweenColor& Begin(GameObject& object, float duration, const Color& value);

  Property TweenedProperty() const override { return Property::Color; }
  std::string_view TypeName() const override { return "UITweenColor"; }

 protected:
  void Write(float eased) override;
};

}  // namespace tw::platform
