#pragma once

#include "core/sim_module.h"
#include "hud/buff_panel.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
}  // namespace tw::platform

namespace tw::hud {
class ActiveBuffIcons;
}  // namespace tw::hud

namespace tw::progression {

// Growl and howl buffs. The selected growl switches on while a vital is low, the selected howl on
// eating and on bites; each runs buffDurationTime seconds after its last trigger. The selection,
// the effect and duration upgrades and the buff points belong to the controlled animal.
class Buffs : public core::SimModule {
 public:
  static void Describe(platform::FieldList<Buffs>& fields);
  // The delayed calls, routines and buttons it answers on the manager.
  static void AddMethods(core::ModuleMethods<Buffs>& methods);
  static constexpr int kBuffCount = 5;  // of each kind
  static constexpr int kMaxUpgradeLevel = 10;

  explicit Buffs(core::SimManager& manager) : SimModule(manager) {}

  int selectedGrowlBuffIndex = 0;
  int selectedHowlBuffIndex = 0;
  bool growlBuffSelected = false;
  bool howlBuffSelected = false;
  bool growlBuffIsActive = false;
  bool howlBuffIsActive = false;
  int buffEffectIncreaseAmount = 0;
  int buffDurationIncreaseAmount = 0;
  int availableBuffPoints = 0;

  // Scene data.
  int buffDurationTime = 15;
  platform::Ref<hud::BuffPanel> buffPanel;
  platform::Ref<hud::ActiveBuffIcons> activeBuffIcons;

  // A growl or howl of this index is running: its effect is the one applied when it started,
  // whatever is selected since.
  bool GrowlBuffActive(int index) const { return growlBuffIsActive && appliedGrowl_ == index; }
  bool HowlBuffActive(int index) const { return howlBuffIsActive && appliedHowl_ == index; }
  // The buff factor F = 0.005 e + 1.05 and the buff percentage B = 0.5 e + 5.
  float BuffFactor() const { return static_cast<float>(buffEffectIncreaseAmount) * 0.005f + 1.05f; }
  float BuffPercentage() const { return 0.5f * static_cast<float>(buffEffectIncreaseAmount) + 5.0f; }

  // Selection: choosing the selected buff again deselects it. SelectGrowlBuff1..5 and
  // SelectHowlBuff1..5 are the menu's buttons.
  void SetGrowlBuff(int index);
  void SetHowlBuff(int index);

  void ActivateGrowlBuff();
  void EndActiveGrowlBuff();
  void StartGrowlCooldown();
  void ActivateHowlBuff();
  void EndActiveHowlBuff();
  void StartHowlCooldown();
  // The meter step's part: a low vital keeps the growl buff going every step.
  void StepLowVitals();

  void IncreaseBuffEffect();
  void IncreaseBuffDuration();
  void UpdateEffectUpgrades();
  void UpdateDurationUpgrades();
  // One unspent point: -1 for the controlled animal, else the family slot's animal (stored only).
  void AddBuffPoint(int tempPackIndex);
  void SubtractBuffPoint();
  void RestoreBuffPoints();

  // Growl 0 opens at level 5, howl 0 at 10, growl 1 at 15, ... howl 4 at 50.
  void UnlockHowlsAndGrowls();

  void ShowBuffPanel();
  void ShowGrowlBuffs();
  void ShowHowlBuffs();

 private:
  void Select(hud::BuffKind kind, int index);
  void ApplyGrowl(int index);
  void RestoreGrowl(int index);
  // The index whose effect the running buff applied; -1 when none runs.
  int appliedGrowl_ = -1;
  int appliedHowl_ = -1;
};

}  // namespace tw::progression
