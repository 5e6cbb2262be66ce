/*
 * Looks up den centres by index and shows discovered dens on the HUD. Discovery on the map comes
 * from the saved preferences, keyed by slot, animal and den, while HomeDenCenter goes by
 * denDiscovered.
 */
#include "world/dens.h"

#include "platform/data/field_list.h"

#include "core/save_keys.h"
#include "core/save_slots.h"
#include "core/sim_manager.h"
#include "hud/den_panels.h"
#include "platform/prefs/preferences.h"

namespace tw::world {

platform::GameObject* Dens::HomeDenCenter() const { return denDiscovered ? CurrentDenCenter() : nullptr; }

platform::GameObject* Dens::CurrentDenCenter() const {
  if (curDenIndex < 0 || static_cast<size_t>(curDenIndex) >= denCenterTransforms.size()) {
    return nullptr;
  }
  return denCenterTransforms[static_cast<size_t>(curDenIndex)].Get();
}

void Dens::ShowDiscoveredDens() {
  namespace keys = core::keys;
  const int s = sim.saves.savedGameIndex;
  const int a = sim.saves.curAnimalIndex;
  for (size_t d = 0; d < denCenterTransforms.size(); ++d) {
    // The key's presence alone marks a den as discovered; a stored 0 would show the icon too.
    if (!sim.Prefs().HasKey(keys::SlotKindIndexed(s, a, keys::kDensDiscovered, static_cast<int>(d))))
      continue;
    if (hud::DenPanels* p = panels.Get()) p->ShowDiscovered(d);
  }
}

void Dens::Describe(platform::FieldList<Dens>& f) {
  f.Add("denCenterTransforms", &Dens::denCenterTransforms);
  f.Add("panels", &Dens::panels);
}

}  // namespace tw::world
