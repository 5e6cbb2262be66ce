/*
 * Shows skill levels, points, icons and texts that callers pass in, storing none of them. A level
 * change reaches both the skill's sprite row and its HUD button, and the grid is laid out again
 * after the button is switched. Opening goes through the shared tabs when there are any, so the
 * other tabs close.
 */
#include "hud/skill_panel.h"

#include "hud/menu_tabs.h"
#include "hud/panel_widgets.h"
#include "platform/data/field_list.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"

namespace tw::hud {
namespace {

// Stops at the shorter list: with 4 labels and 3 texts, the fourth label keeps its old text.
void ShowTexts(const std::vector<platform::Ref<platform::UILabel>>& labels,
               const std::vector<std::string>& texts) {
  for (size_t i = 0; i < labels.size() && i < texts.size(); ++i) SetLabel(labels[i], texts[i]);
}

}  // namespace

void SkillPanel::ShowSkill(int skill, int level) {
  const std::vector<platform::Ref<platform::UISprite>>* rows[] = {
      &skill_1_LevelSprites, &skill_2_LevelSprites, &skill_3_LevelSprites, &skill_4_LevelSprites};
  const platform::Ref<platform::GameObject>* buttons[] = {&skillButton1, &skillButton2, &skillButton3,
                                                          &skillButton4};
  // Skills count from 1 and the tables from 0, so this check must come before the subtraction:
  // skill 0 would wrap to a huge index.
  if (skill < 1 || skill > 4) return;
  const auto k = static_cast<size_t>(skill - 1);
  ShowLevelRow(*rows[k], level);
  platform::GameObject* button = buttons[k]->Get();
  if (!button) return;
  // A level of 1 or more shows the button and lays out the grid on each call. A level of 0 does so
  // only when it hides a visible button; one already hidden leaves the grid alone.
  if (level > 0) {
    button->SetActive(true);
  } else if (button->ActiveSelf()) {
    button->SetActive(false);
  } else {
    return;
  }
  if (platform::UIGrid* grid = skillGrid.Get()) grid->Reposition();
}

void SkillPanel::ShowPoints(int points) { SetLabel(skillPointsAvailableLabel, "+" + std::to_string(points)); }

void SkillPanel::ShowIcons(int page) {
  for (size_t i = 0; i < skillButtonSprites.size() && i < 4; ++i) {
    // Both numbers in the name count from 1: page 1 and i = 2 give "skill2Icon3".
    if (platform::UISprite* s = skillButtonSprites[i].Get())
      s->spriteName = "skill" + std::to_string(page + 1) + "Icon" + std::to_string(i + 1);
  }
}

void SkillPanel::ShowTexts(const std::vector<std::string>& titles,
                           const std::vector<std::string>& descriptions) {
  // The hud:: is needed: inside this method a plain ShowTexts finds the member, which hides the
  // free function.
  hud::ShowTexts(skillTitleLabels, titles);
  hud::ShowTexts(skillDescriptionLabels, descriptions);
}

void SkillPanel::Open() {
  if (MenuTabs* t = tabs.Get()) {
    t->Open(gameObject);
  } else {
    // Without the tabs only this object comes on, and nothing else is closed.
    gameObject.SetActive(true);
  }
}

void SkillPanel::Describe(platform::FieldList<SkillPanel>& f) {
  f.Add("skill_1_LevelSprites", &SkillPanel::skill_1_LevelSprites);
  f.Add("skill_2_LevelSprites", &SkillPanel::skill_2_LevelSprites);
  f.Add("skill_3_LevelSprites", &SkillPanel::skill_3_LevelSprites);
  f.Add("skill_4_LevelSprites", &SkillPanel::skill_4_LevelSprites);
  f.Add("skillButton1", &SkillPanel::skillButton1);
  f.Add("skillButton2", &SkillPanel::skillButton2);
  f.Add("skillButton3", &SkillPanel::skillButton3);
  f.Add("skillButton4", &SkillPanel::skillButton4);
  f.Add("skillGrid", &SkillPanel::skillGrid);
  f.Add("skillButtonSprites", &SkillPanel::skillButtonSprites);
  f.Add("skillPointsAvailableLabel", &SkillPanel::skillPointsAvailableLabel);
  f.Add("skillTitleLabels", &SkillPanel::skillTitleLabels);
  f.Add("skillDescriptionLabels", &SkillPanel::skillDescriptionLabels);
  f.Add("tabs", &SkillPanel::tabs);
}

}  // namespace tw::hud
