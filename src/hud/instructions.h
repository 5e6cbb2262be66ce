#pragma once

#include <string>

#include "core/sim_module.h"

namespace tw::hud {

// The first-start instructions, sharing and links.
class Instructions : public core::SimModule {
 public:
  explicit Instructions(core::SimManager& manager) : SimModule(manager) {}

  std::string customShareTitle;
  std::string customShareDescription;
  bool instructionsShown = false;

  void StartInstructions() { instructionsShown = true; }
};

}  // namespace tw::hud
