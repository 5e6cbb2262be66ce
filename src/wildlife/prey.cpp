#include "wildlife/prey.h"

#include "platform/data/field_list.h"

namespace tw::wildlife {

platform::GameObject* Prey::FindAvailableCarcass() {
  for (auto& c : carcassObjects) {
    if (platform::GameObject* o = c.Get(); o && !o->ActiveSelf()) return o;
  }
  return nullptr;
}

void Prey::Describe(platform::FieldList<Prey>& f) {
  f.Add("carcassObjects", &Prey::carcassObjects);
  f.Add("krillCloudObjects", &Prey::krillCloudObjects);
  f.Add("fishSchoolObject", &Prey::fishSchoolObject);
}

}  // namespace tw::wildlife
