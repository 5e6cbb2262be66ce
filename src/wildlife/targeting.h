#pragma once

#include "core/sim_module.h"

namespace tw::wildlife {

// Targeting and touch combat.
class Targeting : public core::SimModule {
 public:
  explicit Targeting(core::SimManager& manager) : SimModule(manager) {}

  int pounceMaxAmount = 3;
};

}  // namespace tw::wildlife
