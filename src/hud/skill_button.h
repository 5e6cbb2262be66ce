/*
 * Declares a button whose cooldown state is kept in seconds and drawn through one sprite.
 */
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tw::platform {
class UISprite;
}

namespace tw::platform {
template <class T>
class FieldList;
}  // namespace tw::platform

namespace tw::hud {

// A HUD action button with a radial cooldown fill.
class SkillButton : public platform::Component {
 public:
  static void Describe(platform::FieldList<SkillButton>& fields);
  std::string_view TypeName() const override { return "SkillButton"; }

  // The full length that the fill is measured against; Fire replaces it with each new cooldown.
  float coolTimeMax = 0.5f;
  float coolTime = 0.0f;
  // May be left empty, as Start then looks for a sprite on the same object.
  platform::Ref<platform::UISprite> filledSprite;
  bool isCooling = false;

  void Start() override;
  void Update() override;

  void Fire(float newCoolTime);
  bool InUseSkill();
  void FillInSprite();

 private:
  void SetFill(float amount);
};

}  // namespace tw::hud
