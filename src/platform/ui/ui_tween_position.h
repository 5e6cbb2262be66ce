#pragma once

#include <glm/glm.hpp>

#include "platform/core/color.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_tweener.h"

namespace tw::platform {

// Its object's local position (world position when worldSpace).
class UITweenPosition : public UITweener {
 public:
  static void Describe(FieldList<UITweenPosition>& f) {
    f.Include<UITweener>();
    f.Add("from", &UITweenPosition::from);
    f.Add("to", &UITweenPosition::to);
    f.Add("worldSpace", &UITweenPosition::worldSpace);
  }

  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  bool worldSpace = false;

  // Tweens the object's position from where it is to the given value: reuses the object's
  // tweener of this kind or adds one, and plays it forward from the start.
  static UITweenPosition& Begin(GameObject& object, float duration, const glm::vec3& value);

  Property TweenedProperty() const override { return Property::Position; }
  std::string_view TypeName() const override { return "UITweenPosition"; }

 protected:
  void Write(float eased) override;
};

}  // namespace tw::platform
