#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
}  // namespace tw::platform

namespace tw::hud {

// A menu screen whose tabs take turns: opening one shows the screen and closes the others. Its
// close button calls CloseMenu on it.
class MenuTabs : public platform::Component {
 public:
  static void Describe(platform::FieldList<MenuTabs>& fields);
  std::string_view TypeName() const override { return "MenuTabs"; }
  const platform::MethodTable& Methods() const override;

  std::vector<platform::Ref<platform::GameObject>> tabs;

  // Shows the screen with only this tab open (a tab not in the list opens beside the others).
  void Open(platform::GameObject& tab);
  void CloseMenu();
  bool IsOpen() const { return gameObject.ActiveSelf(); }
};

}  // namespace tw::hud
