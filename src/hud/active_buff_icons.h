#pragma once

#include <string>
#include <vector>

#include "hud/buff_panel.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class UIGrid;
class UISprite;
}  // namespace tw::platform

namespace tw::hud {

class SkillButton;

// The HUD icons of the running growl and howl buffs, each with its cooldown fill, in one grid.
class ActiveBuffIcons : public platform::Component {
 public:
  static void Describe(platform::FieldList<ActiveBuffIcons>& fields);
  std::string_view TypeName() const override { return "ActiveBuffIcons"; }

  platform::Ref<platform::GameObject> activeGrowlBuffPanel;
  platform::Ref<platform::GameObject> activeHowlBuffPanel;
  std::vector<platform::Ref<platform::UISprite>> activeGrowlBuffSprites;
  std::vector<platform::Ref<platform::UISprite>> activeHowlBuffSprites;
  platform::Ref<SkillButton> activeGrowlBuffCooldownIcon;
  platform::Ref<SkillButton> activeHowlBuffCooldownIcon;
  platform::Ref<platform::UIGrid> buffGrid;

  // Shows or hides a kind's icon panel and lays the grid out again.
  void ShowActive(BuffKind kind, bool shown);
  void SetIcons(BuffKind kind, const std::string& spriteName);
  void FireCooldown(BuffKind kind, float seconds);
};

}  // namespace tw::hud
