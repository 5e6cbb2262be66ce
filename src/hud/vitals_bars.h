#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class UISlider;
class UITweenAlpha;
}  // namespace tw::platform

namespace tw::hud {

class SkillButton;

// The vitals on the HUD: the five bars and the healing bar, the panels that shake when a vital
// runs out, the hurt and flash overlays and the run and drink cooldown icons. The vitals tell it
// what to show; a bar set from here fires nothing.
class VitalsBars : public platform::Component {
 public:
  static void Describe(platform::FieldList<VitalsBars>& fields);
  std::string_view TypeName() const override { return "VitalsBars"; }

  platform::Ref<platform::UISlider> healthSlider;
  platform::Ref<platform::UISlider> hungerSlider;
  platform::Ref<platform::UISlider> thirstSlider;
  platform::Ref<platform::UISlider> energySlider;
  platform::Ref<platform::UISlider> oxygenSlider;
  platform::Ref<platform::UISlider> healingSlider;
  platform::Ref<platform::GameObject> healthPanel;
  platform::Ref<platform::GameObject> energyPanel;
  platform::Ref<platform::GameObject> oxygenPanel;
  platform::Ref<platform::GameObject> healingPanel;
  platform::Ref<platform::UITweenAlpha> damageSpriteTween;
  platform::Ref<platform::UITweenAlpha> flashSpriteTween;
  platform::Ref<platform::GameObject> runCooldownSprite;
  platform::Ref<SkillButton> drinkCooldownSprite;

  void ShowHealth(float amount) { Show(healthSlider, amount); }
  void ShowHunger(float amount) { Show(hungerSlider, amount); }
  void ShowThirst(float amount) { Show(thirstSlider, amount); }
  void ShowEnergy(float amount) { Show(energySlider, amount); }
  void ShowOxygen(float amount) { Show(oxygenSlider, amount); }
  void ShowHealing(float amount) { Show(healingSlider, amount); }
  void ShowHealingPanel(bool shown);
  void ShowRunCooldown(bool shown);
  void FireDrinkCooldown(float coolTime);
  void ShakeHealth() { Shake(healthPanel); }
  void ShakeEnergy() { Shake(energyPanel); }
  void FlashHurt();
  void UnflashHurt();
  void FlashScreen();
  void UnflashScreen();

 private:
  static void Show(const platform::Ref<platform::UISlider>& slider, float amount);
  void Shake(const platform::Ref<platform::GameObject>& panel);
};

}  // namespace tw::hud
