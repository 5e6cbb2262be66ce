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

  std::string shareTitle;
  std::string shareText;

  void StartInstructions() { instructionsShown = true; }
  // The instructions, once per save slot: at its first start.
  void ShowOnFirstStart();
  void ShowSharePopup(const std::string& title, const std::string& text) {
    shareTitle = title;
    shareText = text;
  }
};

}  // namespace tw::hud
