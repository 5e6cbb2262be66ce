/*
 * Passes names and visibility on to the menu widgets and keeps no copy of what it was told.
 */
#include "hud/menu_panels.h"

#include "core/helpers.h"
#include "platform/data/field_list.h"
#include "platform/ui/ui_label.h"

namespace tw::hud {

using core::SetActive;
using core::SetText;

void MenuPanels::HideHudPanel() { SetActive(hudPanel, false); }

void MenuPanels::ShowResetPrompt(bool shown) { SetActive(resetPromptPanel, shown); }

// The label is written before the panel comes on, so the keyboard doesn't open on the previous
// name.
void MenuPanels::ShowKeyboard(const std::string& name) {
  SetText(keyboardDisplayLabel, name);
  SetActive(keyboardPanel, true);
}

// Ranks run from 0 to 5; a rank of 6 or more is ignored.
void MenuPanels::ShowName(size_t r, const std::string& name) {
  if (r < nameLabels.size()) SetText(nameLabels[r], name);
}

void MenuPanels::ShowCustomizationName(const std::string& name) { SetText(customizationNameLabel, name); }

// The list's length comes from the field data, so an index at or past SavedGameCount is ignored.
void MenuPanels::ShowSavedGame(size_t i, const std::string& name) {
  if (i < savedGameLabels.size()) SetText(savedGameLabels[i], name);
}

void MenuPanels::Describe(platform::FieldList<MenuPanels>& f) {
  f.Add("hudPanel", &MenuPanels::hudPanel);
  f.Add("resetPromptPanel", &MenuPanels::resetPromptPanel);
  f.Add("keyboardPanel", &MenuPanels::keyboardPanel);
  f.Add("nameLabels", &MenuPanels::nameLabels);
  f.Add("customizationNameLabel", &MenuPanels::customizationNameLabel);
  f.Add("keyboardDisplayLabel", &MenuPanels::keyboardDisplayLabel);
  f.Add("savedGameLabels", &MenuPanels::savedGameLabels);
}

}  // namespace tw::hud
