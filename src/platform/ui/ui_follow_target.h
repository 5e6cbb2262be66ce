#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::platform {

// Keeps its widget over a world object on screen: at the end of each frame its UI position
// becomes the projection of the target's position plus worldOffset. The projection is the
// UISystem's (the camera's), unless this widget has its own.
class UIFollowTarget : public Component {
 public:
  UIFollowTarget();

  Ref<GameObject> target;
  glm::vec3 worldOffset{0.0f};
  std::function<std::optional<glm::vec3>(const glm::vec3&)> worldToScreen;  // overrides the system's

  bool HasTarget() const { return static_cast<bool>(target); }
  void SetTarget(GameObject* object) { target = Ref<GameObject>(object); }
  void ClearTarget() { target.Reset(); }
  // False while the target is behind the camera or gone: the front-end does not draw it then.
  bool IsOnScreen() const { return onScreen_; }
  // How far in front of the camera the target was when last placed (the projection's depth).
  float Depth() const { return depth_; }

  // Places the widget now (the system calls it at the end of each frame).
  void Follow();

  std::string_view TypeName() const override { return "UIFollowTarget"; }

 private:
  bool onScreen_ = false;
  float depth_ = 0.0f;
};

}  // namespace tw::platform
