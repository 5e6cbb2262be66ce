#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class UILabel;
}  // namespace tw::platform

namespace tw::hud {

// The menus on the HUD: the HUD panel, the reset prompt and the name keyboard, the pack's name
// labels and the saved games' labels. The save slots tell it what to show.
class MenuPanels : public platform::Component {
 public:
  static void Describe(platform::FieldList<MenuPanels>& fields);
  std::string_view TypeName() const override { return "MenuPanels"; }

  platform::Ref<platform::GameObject> hudPanel;
  platform::Ref<platform::GameObject> resetPromptPanel;
  platform::Ref<platform::GameObject> keyboardPanel;
  std::array<platform::Ref<platform::UILabel>, 6> nameLabels;
  platform::Ref<platform::UILabel> customizationNameLabel;
  platform::Ref<platform::UILabel> keyboardDisplayLabel;
  std::vector<platform::Ref<platform::UILabel>> savedGameLabels;

  void HideHudPanel();
  void ShowResetPrompt(bool shown);
  // The keyboard opens on the name being edited.
  void ShowKeyboard(const std::string& name);
  // The name at pack rank r.
  void ShowName(size_t r, const std::string& name);
  void ShowCustomizationName(const std::string& name);
  size_t SavedGameCount() const { return savedGameLabels.size(); }
  void ShowSavedGame(size_t i, const std::string& name);
};

}  // namespace tw::hud
