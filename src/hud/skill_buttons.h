#pragma once

#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
}  // namespace tw::platform

namespace tw::hud {

class SkillButton;

// The player's action buttons on the HUD, each with its cooldown fill. The player's actions
// tell them when an action was used.
class SkillButtons : public platform::Component {
 public:
  static void Describe(platform::FieldList<SkillButtons>& fields);
  std::string_view TypeName() const override { return "SkillButtons"; }

  platform::Ref<SkillButton> attackButtonScript;
  platform::Ref<SkillButton> attack2ButtonScript;
  platform::Ref<SkillButton> attack3ButtonScript;
  platform::Ref<SkillButton> peeButtonScript;
  platform::Ref<SkillButton> roarButtonScript;
  platform::Ref<SkillButton> growlButtonScript;

  // One of the buttons above.
  using Which = platform::Ref<SkillButton> SkillButtons::*;
  // The button's cooldown starts over, lasting seconds.
  void Fire(Which button, float seconds);
  // The button's full cooldown, or 0 without the button.
  float CoolTime(Which button) const;
};

}  // namespace tw::hud
