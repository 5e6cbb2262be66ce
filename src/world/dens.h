#pragma once

#include <vector>

#include "core/sim_module.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::hud {
class DenPanels;
}

namespace tw::platform {
template <class T>
class FieldList;
}  // namespace tw::platform

namespace tw::world {

// Dens: discovery, the home den and the den menus.
class Dens : public core::SimModule {
 public:
  static void Describe(platform::FieldList<Dens>& fields);
  explicit Dens(core::SimManager& manager) : SimModule(manager) {}

  std::vector<platform::Ref<platform::GameObject>> denCenterTransforms;
  int curDenIndex = 0;
  bool denDiscovered = false;
  bool isInDen = false;
  int denPreyCount = 0;
  platform::Ref<hud::DenPanels> panels;  // what the HUD shows of the dens

  // The home den's centre, or none when no den is discovered or the index is outside the table.
  platform::GameObject* HomeDenCenter() const;

  // The player's body in a den's volume or in the dark woods; the den menus come with the dens.
  void EnteredDen(int /*denIndex*/) {}
  void ExitDen() {}
  void EnteredDarkWoods() {}
  void ExitedDarkWoods() {}
  // The centre of den curDenIndex whether or not it was discovered (eggs lie there), or none.
  platform::GameObject* CurrentDenCenter() const;
  // The dens this slot and kind discovered show their icon on the map.
  void ShowDiscoveredDens();
};

}  // namespace tw::world
