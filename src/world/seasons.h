#pragma once

#include "core/sim_module.h"

namespace tw::world {

// Seasons and sky colours.
class Seasons : public core::SimModule {
 public:
  explicit Seasons(core::SimManager& manager) : SimModule(manager) {}

  bool seasonForward = true;
  void GetInitialSkyColors() {}
};

}  // namespace tw::world
