/*
 * Finds den centres through curDenIndex and registers the den fields; HomeDenCenter adds the
 * discovery test to the plain lookup in CurrentDenCenter.
 */
#include "world/dens.h"

#include "platform/data/field_list.h"
#include "platform/ui/ui_sprite.h"

namespace tw::world {

platform::GameObject* Dens::HomeDenCenter() const { return denDiscovered ? CurrentDenCenter() : nullptr; }

platform::GameObject* Dens::CurrentDenCenter() const {
  // An empty table ends here too, since index 0 is not below size 0.
  if (curDenIndex < 0 || static_cast<size_t>(curDenIndex) >= denCenterTransforms.size()) {
    return nullptr;
  }
  return denCenterTransforms[static_cast<size_t>(curDenIndex)].Get();
}

void Dens::Describe(platform::FieldList<Dens>& f) {
  f.Add("denCenterTransforms", &Dens::denCenterTransforms);
  f.Add("denMapIcons", &Dens::denMapIcons);
  f.Add("denActionButtons", &Dens::denActionButtons);
  f.Add("outsideActionButtons", &Dens::outsideActionButtons);
}

}  // namespace tw::world
