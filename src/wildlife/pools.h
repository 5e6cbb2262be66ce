#pragma once

#include <vector>

#include "core/sim_module.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::wildlife {

// Animal pools and spawners.
class Pools : public core::SimModule {
 public:
  explicit Pools(core::SimManager& manager) : SimModule(manager) {}

  std::vector<platform::Ref<platform::GameObject>> allEnemiesList;

  platform::Routine SetSpawnPointsActive(bool shouldActivate);
};

}  // namespace tw::wildlife
