#pragma once

#include <memory>

#include "core/sim_module.h"
#include "platform/render/material.h"

namespace tw::world {

// Underwater depth colour and fog. The camera switches between the two fog looks as it dives
// and surfaces; the depth colours themselves come later.
class Depth : public core::SimModule {
 public:
  explicit Depth(core::SimManager& manager) : SimModule(manager) {}

  std::shared_ptr<platform::Material> causticsMaterial;  // its "_Intensity" fades with depth

  void SetUnderwaterFog() {}
  void SetNormalFog() {}
};

}  // namespace tw::world
