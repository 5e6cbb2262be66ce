/*
 * Moves an object along the straight line between two points, in local or world space; Begin takes
 * the start from the local position.
 */
#include "platform/ui/ui_tween_position.h"

namespace tw::platform {

UITweenPosition& UITweenPosition::Begin(GameObject& object, float duration, const glm::vec3& value) {
  return BeginOn<UITweenPosition>(object, duration, object.transform.LocalPosition(), value);
}

void UITweenPosition::Write(float eased) {
  const glm::vec3 p = from + (to - from) * eased;
  if (worldSpace) {
    transform.SetPosition(p);
  } else {
    transform.SetLocalPosition(p);
  }
}

}  // namespace tw::platform
