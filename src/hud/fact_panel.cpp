/*
 * Shows and hides the chest icons by fact number, and opens and closes the one panel shared by all
 * facts. The panel has no notion of which fact it holds: ShowFact writes whatever title and text
 * it is given over the previous ones.
 */
#include "hud/fact_panel.h"

#include <string>

#include "platform/data/field_list.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_tween_scale.h"

namespace tw::hud {

void FactPanel::Describe(platform::FieldList<FactPanel>& f) {
  f.Add("treasureChestSprites", &FactPanel::treasureChestSprites);
  f.Add("animalFactPanel", &FactPanel::animalFactPanel);
  f.Add("animalFactPanelTweenScale", &FactPanel::animalFactPanelTweenScale);
  f.Add("animalFactPanelTitle", &FactPanel::animalFactPanelTitle);
  f.Add("animalFactLabel", &FactPanel::animalFactLabel);
}

void FactPanel::ShowChest(int index, bool shown) {
  // Facts are numbered 0 to 11 here, as kFactCount is 12; other numbers are ignored.
  if (index < 0 || index >= kFactCount) return;
  if (platform::UISprite* icon = treasureChestSprites[static_cast<size_t>(index)].Get())
    icon->gameObject.SetActive(shown);
}

void FactPanel::ShowFact(std::string_view title, std::string_view text) {
  if (platform::GameObject* panel = animalFactPanel.Get()) panel->SetActive(true);
  if (platform::UITweenScale* grow = animalFactPanelTweenScale.Get()) {
    grow->PlayForward();
    grow->ResetToBeginning();
  }
  // The views are copied into the labels, so the caller's text need not outlive the call.
  if (platform::UILabel* l = animalFactPanelTitle.Get()) l->text = std::string(title);
  if (platform::UILabel* l = animalFactLabel.Get()) l->text = std::string(text);
}

void FactPanel::Hide() {
  if (platform::GameObject* panel = animalFactPanel.Get()) panel->SetActive(false);
}

}  // namespace tw::hud
