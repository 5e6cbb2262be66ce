#include "progression/attributes.h"

#include "core/save_keys.h"
#include "core/save_slots.h"
#include "core/sim_manager.h"
#include "family/family_member.h"
#include "platform/prefs/preferences.h"

namespace tw::progression {

int Attributes::CurrentStat(int stat) const {
  const int p = sim.saves.curPackIndex;
  if (p < 0 || p >= 6) return 0;
  const auto i = static_cast<size_t>(p);
  switch (stat) {
    case 1:
      return stat_1_EffectIncreaseAmount[i];
    case 2:
      return stat_2_EffectIncreaseAmount[i];
    case 3:
      return stat_3_EffectIncreaseAmount[i];
    case 4:
      return stat_4_EffectIncreaseAmount[i];
    default:
      return 0;
  }
}

int Attributes::CurrentStat1() const { return CurrentStat(1); }

namespace {

void AddPoint(core::SimManager& sim, int tempPackIndex, std::string_view key, int& mine) {
  const auto& saves = sim.saves;
  if (tempPackIndex < 0) {
    ++mine;
    sim.Prefs().SetInt(
        core::keys::AnimalKey(saves.savedGameIndex, saves.curAnimalIndex, saves.curPackIndex, key), mine);
    return;
  }
  if (tempPackIndex >= family::kFamilySlotCount) return;
  const int p = saves.packIndexOrganization[static_cast<size_t>(tempPackIndex) + 1];
  const std::string k = core::keys::AnimalKey(saves.savedGameIndex, saves.curAnimalIndex, p, key);
  sim.Prefs().SetInt(k, sim.Prefs().GetInt(k) + 1);
}

}  // namespace

void Attributes::AddStatPoint(int tempPackIndex) {
  AddPoint(sim, tempPackIndex, core::keys::kAvailableStatPoints, availableStatPoints);
}

void Attributes::AddSkillPoint(int tempPackIndex) {
  AddPoint(sim, tempPackIndex, core::keys::kAvailableSkillPoints, availableSkillPoints);
}

}  // namespace tw::progression
