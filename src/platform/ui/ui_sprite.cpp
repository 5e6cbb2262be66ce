/*
 * Stores the fill, catching not-a-number before the clamp, whose comparisons would miss it.
 */
#include "platform/ui/ui_sprite.h"

#include <algorithm>
#include <cmath>

namespace tw::platform {

void UISprite::SetFillAmount(float amount) {
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace tw::platform
