/*
 * Copies the active save slot's stored preferences into the module's fields, so the slot must be
 * chosen before the call.
 */
#include "hud/settings.h"

#include "core/save_keys.h"
#include "core/save_slots.h"
#include "core/sim_manager.h"
#include "platform/prefs/preferences.h"

namespace tw::hud {

void Settings::ApplyStoredSettings() {
  namespace keys = core::keys;
  const platform::Preferences& prefs = sim.Prefs();
  const int s = sim.saves.savedGameIndex;
  dualJoysticks = prefs.GetInt(keys::Slot(s, keys::kControlSettings)) == 1;
  bloodEffects = prefs.GetInt(keys::Slot(s, keys::kActivateBlood)) == 1;
  lowQualityWater = prefs.GetInt(keys::Slot(s, keys::kWaterQuality)) == 1;
  softShadows = prefs.GetInt(keys::Slot(s, keys::kActivateShadows)) == 1;
  const int quality = prefs.GetInt(keys::Slot(s, keys::kGameQuality));
  // A stored value other than -1 or 1, such as 2, leaves gameQuality as it was, initially 0.
  if (quality == -1 || quality == 1) gameQuality = quality;
}

}  // namespace tw::hud
