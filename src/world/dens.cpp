#include "world/dens.h"

namespace tw::world {

platform::GameObject* Dens::HomeDenCenter() const { return denDiscovered ? CurrentDenCenter() : nullptr; }

platform::GameObject* Dens::CurrentDenCenter() const {
  if (curDenIndex < 0 || static_cast<size_t>(curDenIndex) >= denCenterTransforms.size()) {
    return nullptr;
  }
  return denCenterTransforms[static_cast<size_t>(curDenIndex)].Get();
}

}  // namespace tw::world
