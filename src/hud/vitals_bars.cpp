/*
 * Passes vitals on to the HUD widgets and keeps no values of its own: bar amounts go to sliders,
 * panels and icons are switched on or off, and short effects go to tweens. Each effect resolves
 * its reference when called and does nothing when that gives null. The overlays work in pairs,
 * with a forward play that brings one on and a reverse play that takes it back.
 */
#include "hud/vitals_bars.h"

#include "core/helpers.h"
#include "hud/skill_button.h"
#include "platform/data/field_list.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_tween_alpha.h"

namespace tw::hud {

void VitalsBars::Show(const platform::Ref<platform::UISlider>& slider, float amount) {
  platform::SetSliderValue(slider, amount);
}

void VitalsBars::ShowHealingPanel(bool shown) { core::SetActive(healingPanel, shown); }

void VitalsBars::ShowRunCooldown(bool shown) { core::SetActive(runCooldownSprite, shown); }

void VitalsBars::Shake(const platform::Ref<platform::GameObject>& panel) {
  // The shake is five times larger along x than along y (0.05 against 0.01) and zero along z, so
  // it asks for no change of depth.
  if (platform::GameObject* p = panel.Get())
    platform::TweenSystem::Of(scene).ShakePosition(*p, {0.05f, 0.01f, 0.0f}, 0.1f);
}

void VitalsBars::FireDrinkCooldown(float coolTime) {
  if (SkillButton* button = drinkCooldownSprite.Get()) button->Fire(coolTime);
}

void VitalsBars::FlashHurt() {
  if (platform::UITweenAlpha* t = damageSpriteTween.Get()) {
    // Rewinding first makes a second hit replay the flash from its start, even when the tween is
    // midway or already at its end.
    t->ResetToBeginning();
    t->PlayForward();
  }
}

void VitalsBars::UnflashHurt() {
  if (platform::UITweenAlpha* t = damageSpriteTween.Get()) t->PlayReverse();
}

void VitalsBars::FlashScreen() {
  if (platform::UITweenAlpha* t = flashSpriteTween.Get()) t->PlayForward();
}

void VitalsBars::UnflashScreen() {
  if (platform::UITweenAlpha* t = flashSpriteTween.Get()) t->PlayReverse();
}

void VitalsBars::Describe(platform::FieldList<VitalsBars>& f) {
  f.Add("healthSlider", &VitalsBars::healthSlider);
  f.Add("hungerSlider", &VitalsBars::hungerSlider);
  f.Add("thirstSlider", &VitalsBars::thirstSlider);
  f.Add("energySlider", &VitalsBars::energySlider);
  f.Add("oxygenSlider", &VitalsBars::oxygenSlider);
  f.Add("healingSlider", &VitalsBars::healingSlider);
  f.Add("healthPanel", &VitalsBars::healthPanel);
  f.Add("energyPanel", &VitalsBars::energyPanel);
  f.Add("oxygenPanel", &VitalsBars::oxygenPanel);
  f.Add("healingPanel", &VitalsBars::healingPanel);
  f.Add("damageSpriteTween", &VitalsBars::damageSpriteTween);
  f.Add("flashSpriteTween", &VitalsBars::flashSpriteTween);
  f.Add("runCooldownSprite", &VitalsBars::runCooldownSprite);
  f.Add("drinkCooldownSprite", &VitalsBars::drinkCooldownSprite);
}

}  // namespace tw::hud
