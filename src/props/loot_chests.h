#pragma once

#include <glm/glm.hpp>

#include "core/sim_module.h"

namespace tw::props {

// The world's one random loot chest, placed by the fish spawners, and the train.
class LootChests : public core::SimModule {
 public:
  explicit LootChests(core::SimManager& manager) : SimModule(manager) {}

  // A chest on the floor near a spawner that just filled; filled in with the loot chests.
  void GetRandomChest(const glm::vec3& /*chestPos*/) {}
};

}  // namespace tw::props
