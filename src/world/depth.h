#pragma once

#include "core/sim_module.h"

namespace tw::world {

// Underwater depth colour and fog. The camera switches between the two fog looks as it dives
// and surfaces; the depth colours themselves come later.
class Depth : public core::SimModule {
 public:
  explicit Depth(core::SimManager& manager) : SimModule(manager) {}

  void SetUnderwaterFog() {}
  void SetNormalFog() {}
};

}  // namespace tw::world
