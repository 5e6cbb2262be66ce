#include "progression/attributes.h"

#include "core/sim_manager.h"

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

}  // namespace tw::progression
