#pragma once

#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class UILabel;
class UIFollowTarget;
class UISprite;
class UISlider;
class UIFloatingText;
}  // namespace tw::platform

namespace tw::wildlife {

// One floating health panel over a wild animal: plain references, no behaviour of its own.
struct HUDFollowElements {
  static void Describe(platform::FieldList<HUDFollowElements>& fields);

  platform::Ref<platform::GameObject> panel;
  platform::Ref<platform::UILabel> levelLabel;
  platform::Ref<platform::UIFollowTarget> followScript;
  platform::Ref<platform::UISprite> levelOutlineSprite;
  platform::Ref<platform::UIFloatingText> damageLabel;
  platform::Ref<platform::UISlider> healthSlider;
  std::vector<platform::Ref<platform::UISprite>> eatPercentageSprites;

  bool IsFree() const;
  // A panel built in code, for scenes whose data lists none.
  static HUDFollowElements Build(platform::Scene& scene, int index, int eatSprites);
};

}  // namespace tw::wildlife
