#pragma once

#include <string>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
}  // namespace tw::platform

namespace tw::wildlife {

// The pool of one animal kind: copies of a template made on demand up to a budget, and the
// animals handed back waiting to be reused, oldest first.
struct Dinosaurs {
  static void Describe(platform::FieldList<Dinosaurs>& fields);

  std::string dinoPrefab;
  int minToSpawn = 1;
  int maxToSpawn = 1;
  int amountToPool = 5;
  int totalSpawned = 0;
  int amountInPool = 0;
  std::vector<platform::Ref<platform::GameObject>> pooledDinos;

  // How many a new group may take.
  int Available() const { return amountInPool + amountToPool - totalSpawned; }
  bool Holds(const platform::GameObject* go) const;
};

}  // namespace tw::wildlife
