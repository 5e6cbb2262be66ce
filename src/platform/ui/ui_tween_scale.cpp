/*
 * Blends an object's local scale in a straight line, axis by axis, starting from its current
 * scale.
 */
#include "platform/ui/ui_tween_scale.h"

namespace tw::platform {

UITweenScale& UITweenScale::Begin(GameObject& object, float duration, const glm::vec3& value) {
  return BeginOn<UITweenScale>(object, duration, object.transform.LocalScale(), value);
}

void UITweenScale::Write(float eased) { transform.SetLocalScale(from + (to - from) * eased); }

}  // namespace tw::platform
