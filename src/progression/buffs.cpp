#include "progression/buffs.h"

#include "core/save_keys.h"
#include "core/save_slots.h"
#include "core/sim_manager.h"
#include "core/vitals.h"
#include "family/family_member.h"
#include "platform/prefs/preferences.h"

namespace tw::progression {

void Buffs::StepLowVitals() {
  if (sim.vitals.AnyVitalLow()) ActivateGrowlBuff();
}

void Buffs::AddBuffPoint(int tempPackIndex) {
  const auto& saves = sim.saves;
  if (tempPackIndex < 0) {
    ++availableBuffPoints;
    sim.Prefs().SetInt(core::keys::AnimalKey(saves.savedGameIndex, saves.curAnimalIndex, saves.curPackIndex,
                                             core::keys::kAvailableBuffPoints),
                       availableBuffPoints);
    return;
  }
  if (tempPackIndex >= family::kFamilySlotCount) return;
  const int p = saves.packIndexOrganization[static_cast<size_t>(tempPackIndex) + 1];
  const std::string k =
      core::keys::AnimalKey(saves.savedGameIndex, saves.curAnimalIndex, p, core::keys::kAvailableBuffPoints);
  sim.Prefs().SetInt(k, sim.Prefs().GetInt(k) + 1);
}

}  // namespace tw::progression
