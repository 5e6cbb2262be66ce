#pragma once

#include "core/sim_module.h"
#include "platform/scene/game_object.h"

namespace tw::family {

// The family menu: members shown, sent home, called back, released and taken over.
class FamilyPanels : public core::SimModule {
 public:
  explicit FamilyPanels(core::SimManager& manager) : SimModule(manager) {}

  void HideAllMateActionPanels();
  void RefreshMateInfo() {}
  // Take-over: the player continues as the member of a family slot.
  void SetDog(int /*slot*/) {}
  // The actions offered near a member; filled in with the family panels.
  void DisplayMateActions(platform::GameObject* /*member*/) {}
  void HideMateActions(platform::GameObject* /*member*/) {}
  void HideAllMateActions() {}
};

}  // namespace tw::family
