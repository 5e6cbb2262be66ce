#pragma once

#include <string>

#include <glm/glm.hpp>

#include "core/sim_module.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
}  // namespace tw::platform

namespace tw::props {

// The world's one random loot chest, placed by the fish spawners.
class LootChests : public core::SimModule {
 public:
  static void Describe(platform::FieldList<LootChests>& fields);
  explicit LootChests(core::SimManager& manager) : SimModule(manager) {}

  std::string randomChestPrefab;                          // the chest's template
  platform::Ref<platform::GameObject> randomChestObject;  // the chest, made on first use

  // Puts the chest on the floor below a spawner that just filled, unless it is out already.
  void GetRandomChest(const glm::vec3& chestPos);
};

}  // namespace tw::props
