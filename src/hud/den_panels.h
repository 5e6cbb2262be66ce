#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class UISprite;
}  // namespace tw::platform

namespace tw::hud {

// The dens on the HUD: each den's icon on the map, and the action buttons shown in a den and
// outside one. The dens and the save slots tell it what changed.
class DenPanels : public platform::Component {
 public:
  static void Describe(platform::FieldList<DenPanels>& fields);
  std::string_view TypeName() const override { return "DenPanels"; }

  std::vector<platform::Ref<platform::UISprite>> denMapIcons;
  platform::Ref<platform::GameObject> denActionButtons;
  platform::Ref<platform::GameObject> outsideActionButtons;

  // Den d's icon shows a house: the den is discovered.
  void ShowDiscovered(size_t d);
  // The den's actions in place of the outside ones.
  void ShowDenActions();
};

}  // namespace tw::hud
