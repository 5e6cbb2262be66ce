/*
 * Answers where a widget lies, how opaque it is and whether it shows. The answers are worked out
 * at each call by reading the transform and walking up its parents, so a change higher up counts
 * at the next query.
 */
#include "platform/ui/ui_widget.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_system.h"

namespace tw::platform {

UIWidget::UIWidget() { UISystem::Of(scene).Register(*this); }

void UIWidget::SetAlpha(float alpha) {
  // A NaN would pass through the clamp, so it leaves the alpha as it was.
  if (!std::isnan(alpha)) color.a = std::clamp(alpha, 0.0f, 1.0f);
}

float UIWidget::FinalAlpha() const {
  float a = color.a;
  for (const Transform* t = transform.Parent(); t; t = t->Parent()) {
    if (const auto* panel = t->gameObject.GetComponent<UIPanel>()) a *= panel->Alpha();
  }
  return a;
}

bool UIWidget::IsShown() const {
  if (!visible_ || !IsActiveAndEnabled()) return false;
  for (const Transform* t = transform.Parent(); t; t = t->Parent()) {
    if (const auto* w = t->gameObject.GetComponent<UIWidget>(); w && !w->IsVisible()) return false;
  }
  return true;
}

glm::vec2 UIWidget::UIPosition() const {
  const glm::vec3 p = transform.Position();
  return {p.x, p.y};
}

bool UIWidget::Contains(const glm::vec2& uiPoint) const {
  const glm::vec3 s = transform.LossyScale();
  // A mirrored widget has a negative scale, and a negative half size would contain no point. Size
  // 100 at scale -2 gives 100.
  const glm::vec2 half = size * glm::vec2(std::fabs(s.x), std::fabs(s.y)) * 0.5f;
  const glm::vec2 d = glm::abs(uiPoint - UIPosition());
  return d.x <= half.x && d.y <= half.y;
}

}  // namespace tw::platform
