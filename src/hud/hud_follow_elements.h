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

namespace tw::hud {

// One floating health panel over a wild animal: its level, health, the damage it takes and how
// much of its body is left to eat. The pools hand panels out; the animal holding one tells it what
// changed.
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
  // Taken by an animal: follows the anchor, shows the level, the health fraction and the eat
  // sprites lit up to eatenLevel, and comes on.
  void Attach(platform::GameObject* anchor, int level, float health, int eatenLevel);
  // Given back: follows nothing and goes off.
  void Detach();
  // A damage number (yellow for a critical hit) and the health fraction after it.
  void ShowDamage(int amount, bool crit, float health);
  // The eat sprite at eatenLevel goes dark, when there is one.
  void ShowEatLevelLost(int eatenLevel);
  void ShowEatSprites(bool shown);
  // A panel built in code, for scenes whose data lists none.
  static HUDFollowElements Build(platform::Scene& scene, int index, int eatSprites);
};

}  // namespace tw::hud
