/*
 * Blends a widget's alpha in a straight line between two values; on an object without a widget the
 * start is 1 and writing does nothing.
 */
#include "platform/ui/ui_tween_alpha.h"

#include "platform/ui/ui_widget.h"

namespace tw::platform {

UITweenAlpha& UITweenAlpha::Begin(GameObject& object, float duration, const float& value) {
  const UIWidget* w = object.GetComponent<UIWidget>();
  return BeginOn<UITweenAlpha>(object, duration, w ? w->Alpha() : 1.0f, value);
}

void UITweenAlpha::Write(float eased) {
  if (UIWidget* w = gameObject.GetComponent<UIWidget>()) w->SetAlpha(from + (to - from) * eased);
}

}  // namespace tw::platform
