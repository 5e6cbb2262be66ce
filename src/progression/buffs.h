#pragma once

#include "core/sim_module.h"

namespace tw::progression {

// Growl and howl buffs.
class Buffs : public core::SimModule {
 public:
  explicit Buffs(core::SimManager& manager) : SimModule(manager) {}

  int buffDurationTime = 15;
  int buffEffectIncreaseAmount = 0;
  int buffDurationIncreaseAmount = 0;
  int selectedGrowlBuffIndex = -1;
  int selectedHowlBuffIndex = -1;
  bool growlBuffActive = false;
  bool howlBuffActive = false;
  int growlActivations = 0;  // how often the low-vital trigger fired

  bool GrowlBuffActive(int index) const { return growlBuffActive && selectedGrowlBuffIndex == index; }
  bool HowlBuffActive(int index) const { return howlBuffActive && selectedHowlBuffIndex == index; }
  // The buff factor F of the meter step.
  float BuffFactor() const { return static_cast<float>(buffEffectIncreaseAmount) * 0.005f + 1.05f; }

  int availableBuffPoints = 0;

  void ActivateGrowlBuff() { ++growlActivations; }
  // The meter step's part: a low vital keeps the growl buff going every step.
  void StepLowVitals();
  void ActivateHowlBuff() {}
  void AddBuffPoint(int tempPackIndex);
  void UnlockHowlsAndGrowls(int /*level*/) {}
  void RestoreBuffPoints() {}
};

}  // namespace tw::progression
