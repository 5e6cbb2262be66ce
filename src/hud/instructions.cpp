/*
 * Shows the instructions once for each save slot, remembering it in a preference keyed by the
 * active slot, which must therefore be chosen first.
 */
#include "hud/instructions.h"

#include "core/save_keys.h"
#include "core/save_slots.h"
#include "core/sim_manager.h"
#include "platform/prefs/preferences.h"

namespace tw::hud {

void Instructions::ShowOnFirstStart() {
  namespace keys = core::keys;
  platform::Preferences& prefs = sim.Prefs();
  const std::string seen = keys::Slot(sim.saves.savedGameIndex, keys::kSeenInstructions);
  if (prefs.GetInt(seen) != 0) return;
  StartInstructions();
  prefs.SetInt(seen, 1);
}

}  // namespace tw::hud
