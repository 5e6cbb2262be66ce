/*
 * Connects a finished egg countdown to the hatch button on the slot's family panel. An index
 * outside the slots or an absent panel makes the report do nothing.
 */
#include "family/breeding.h"

#include "family/egg_timer.h"
#include "hud/family_slot_panels.h"
#include "platform/data/field_list.h"

#include "core/sim_manager.h"
#include "family/family.h"

namespace tw::family {

void Breeding::EggReadyToHatch(int eggIndex, int /*eggSpotIndex*/) {
  if (eggIndex < 0 || eggIndex >= kFamilySlotCount) return;
  if (hud::FamilySlotPanels* shown = sim.family.panels.Get()) shown->ShowHatchButton(eggIndex, true);
}

void Breeding::Describe(platform::FieldList<Breeding>& f) {
  f.Add("eggPrefab", &Breeding::eggPrefab);
  f.Add("eggTimers", &Breeding::eggTimers);
}

}  // namespace tw::family
