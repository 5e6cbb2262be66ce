#include "family/breeding.h"

#include "core/sim_manager.h"

namespace tw::family {

void Breeding::EggReadyToHatch(int eggIndex, int /*eggSpotIndex*/) {
  if (eggIndex < 0 || eggIndex >= 5) return;
  if (platform::GameObject* b = sim.family.mateHatchButtons[static_cast<size_t>(eggIndex)].Get())
    b->SetActive(true);
}

}  // namespace tw::family
