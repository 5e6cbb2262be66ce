/*
 * Spreads the room a screen has beyond the reference layout according to side, so an anchored
 * group keeps to its edge.
 */
#include "platform/ui/ui_anchor.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_system.h"

namespace tw::platform {

UIAnchor::UIAnchor() { UISystem::Of(scene).Register(*this); }

glm::vec2 UIAnchor::Offset() const {
  const UISystem* ui = scene.GetSystem<UISystem>();
  if (!ui) return glm::vec2(0.0f);
  const glm::vec2 extra = glm::max(ui->UISize() - ui->referenceResolution, glm::vec2(0.0f));
  glm::vec2 offset(0.0f);
  for (int i = 0; i < 2; ++i) {
    // With 320 spare units across and a margin of 10, side 1 gives 310, side 0 gives 10 and side
    // 0.5 gives 160. A side that is not finite counts as the middle.
    const float s = std::isfinite(side[i]) ? std::clamp(side[i], 0.0f, 1.0f) : 0.5f;
    offset[i] = extra[i] * s;
    // Inward from the side it keeps to; nothing in the middle.
    const float margin = std::isfinite(ui->safeMargin) ? ui->safeMargin : 0.0f;
    if (s < 0.25f) offset[i] += margin;
    if (s > 0.75f) offset[i] -= margin;
  }
  return offset;
}

void UIAnchor::Place() {
  const glm::vec2 o = Offset();
  transform.SetLocalPosition({o.x, o.y, transform.LocalPosition().z});
}

}  // namespace tw::platform
