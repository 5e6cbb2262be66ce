#pragma once

#include <glm/glm.hpp>

#include "platform/core/color.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_tweener.h"

namespace tw::platform {

// Its object's local scale.
class UITweenScale : public UITweener {
 public:
  glm::vec3 from{1.0f};
  glm::vec3 to{1.0f};

  // Tweens the object's scale from where it is to the given value: reuses the object's
  // tweener of this kind or adds one, and plays it forward from the start.
  static UITweenScale& Begin(GameObject& object, float duration, const glm::vec3& value);

  Property TweenedProperty() const override { return Property::Scale; }
  std::string_view TypeName() const override { return "UITweenScale"; }

 protected:
  void Write(float eased) override;
};

}  // namespace tw::platform
