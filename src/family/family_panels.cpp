#include "family/family_panels.h"

#include "core/sim_manager.h"
#include "family/family.h"

namespace tw::family {

void FamilyPanels::HideAllMateActionPanels() {
  for (auto& panel : sim.family.mateActionsPanels) {
    if (platform::GameObject* p = panel.Get()) p->SetActive(false);
  }
}

}  // namespace tw::family
