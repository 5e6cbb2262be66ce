/*
 * Lists a pool's settings for scene data and tells whether an object is among those waiting for
 * reuse.
 */
#include "wildlife/dinosaurs.h"

#include <algorithm>

#include "platform/data/field_list.h"

namespace tw::wildlife {

void Dinosaurs::Describe(platform::FieldList<Dinosaurs>& f) {
  f.Add("dinoPrefab", &Dinosaurs::dinoPrefab);
  f.Add("minToSpawn", &Dinosaurs::minToSpawn).Min(0);
  f.Add("maxToSpawn", &Dinosaurs::maxToSpawn).Min(0);
  f.Add("amountToPool", &Dinosaurs::amountToPool).Min(0);
}

// Compares the object itself, not its template name, walking the list in order.
bool Dinosaurs::Holds(const platform::GameObject* go) const {
  return std::any_of(pooledDinos.begin(), pooledDinos.end(), [go](const auto& r) { return r.Get() == go; });
}

}  // namespace tw::wildlife
