/*
 * Blends a widget's whole colour, alpha included; on an object without a widget the start is white
 * and writing does nothing.
 */
#include "platform/ui/ui_tween_color.h"

#include "platform/ui/ui_widget.h"

namespace tw::platform {

UITweenColor& UITweenColor::Begin(GameObject& object, float duration, const Color& value) {
  const UIWidget* w = object.GetComponent<UIWidget>();
  return BeginOn<UITweenColor>(object, duration, w ? w->color : Color::White(), value);
}

void UITweenColor::Write(float eased) {
  if (UIWidget* w = gameObject.GetComponent<UIWidget>()) w->color = Color::Lerp(from, to, eased);
}

}  // namespace tw::platform
