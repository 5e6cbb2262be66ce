#pragma once

#include "core/sim_module.h"

namespace tw::hud {

// Settings and quality.
class Settings : public core::SimModule {
 public:
  explicit Settings(core::SimManager& manager) : SimModule(manager) {}

  int volumeLevel = 10;
  int qualityIndex = 1;
  bool initSet = true;

  // What the stored settings chose at start-up.
  bool dualJoysticks = false;
  bool bloodEffects = false;
  bool lowQualityWater = false;
  bool softShadows = false;
  int gameQuality = 0;  // -1 low, 0 the scene's medium set-up, 1 high

  // Applies the active slot's stored settings.
  void ApplyStoredSettings();
};

}  // namespace tw::hud
