/*
 * Draws the attribute rows and the unspent points and opens its own tab. Attributes are numbered
 * from 1, and ShowStat turns that number into an index shared by two parallel tables. The figures
 * come from the caller on each call and are not kept here.
 */
#include "hud/attributes_panel.h"

#include "hud/menu_tabs.h"
#include "hud/panel_widgets.h"
#include "platform/data/field_list.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"

namespace tw::hud {

void AttributesPanel::ShowStat(int stat, int level) {
  // Both tables list the members in the same order, so a row's sprites and label stay paired only
  // while the two orders match.
  const std::vector<platform::Ref<platform::UISprite>>* rows[] = {
      &stat_1_IncreaseSprites, &stat_2_IncreaseSprites, &stat_3_IncreaseSprites, &stat_4_IncreaseSprites};
  const platform::Ref<platform::UILabel>* labels[] = {&stat_1_effectAmountLabel, &stat_2_effectAmountLabel,
                                                      &stat_3_effectAmountLabel, &stat_4_effectAmountLabel};
  if (stat < 1 || stat > 4) return;
  // Past the check stat is 1 to 4: stat 3 gives k = 2, the stat_3 members, and level 5 makes the
  // label "+5".
  const auto k = static_cast<size_t>(stat - 1);
  ShowLevelRow(*rows[k], level);
  SetLabel(*labels[k], "+" + std::to_string(level));
}

void AttributesPanel::ShowPoints(int points) { SetLabel(statPointsAvailable, "+" + std::to_string(points)); }

void AttributesPanel::Open() {
  if (MenuTabs* t = tabs.Get()) {
    t->Open(gameObject);
  } else {
    // With no MenuTabs set, only this tab's object is activated, and no other tab is closed.
    gameObject.SetActive(true);
  }
}

void AttributesPanel::Describe(platform::FieldList<AttributesPanel>& f) {
  f.Add("stat_1_IncreaseSprites", &AttributesPanel::stat_1_IncreaseSprites);
  f.Add("stat_2_IncreaseSprites", &AttributesPanel::stat_2_IncreaseSprites);
  f.Add("stat_3_IncreaseSprites", &AttributesPanel::stat_3_IncreaseSprites);
  f.Add("stat_4_IncreaseSprites", &AttributesPanel::stat_4_IncreaseSprites);
  f.Add("stat_1_effectAmountLabel", &AttributesPanel::stat_1_effectAmountLabel);
  f.Add("stat_2_effectAmountLabel", &AttributesPanel::stat_2_effectAmountLabel);
  f.Add("stat_3_effectAmountLabel", &AttributesPanel::stat_3_effectAmountLabel);
  f.Add("stat_4_effectAmountLabel", &AttributesPanel::stat_4_effectAmountLabel);
  f.Add("statPointsAvailable", &AttributesPanel::statPointsAvailable);
  f.Add("tabs", &AttributesPanel::tabs);
}

}  // namespace tw::hud
