#include "wildlife/prey.h"

namespace tw::wildlife {

platform::GameObject* Prey::FindAvailableCarcass() {
  for (auto& c : carcassObjects) {
    if (platform::GameObject* o = c.Get(); o && !o->ActiveSelf()) return o;
  }
  return nullptr;
}

}  // namespace tw::wildlife
