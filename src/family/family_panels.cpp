/*
 * Passes the request to hide the slots' action panels to the HUD, if present.
 */
#include "family/family_panels.h"

#include "core/sim_manager.h"
#include "family/family.h"
#include "hud/family_slot_panels.h"

namespace tw::family {

void FamilyPanels::HideAllMateActionPanels() {
  if (hud::FamilySlotPanels* shown = sim.family.panels.Get()) shown->HideAllActions();
}

}  // namespace tw::family
