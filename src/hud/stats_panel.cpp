/*
 * Fills the stats labels from one bundle of ready-made texts. Formatting is the caller's work;
 * this code only pairs each text with its label.
 */
#include "hud/stats_panel.h"

#include <utility>

#include "core/helpers.h"
#include "platform/data/field_list.h"
#include "platform/ui/ui_label.h"

namespace tw::hud {
using core::SetText;

// The bundle is taken by value so that its strings can be moved out. All eight labels are written
// on each call, so a caller changing one value must still fill in the others: a field left out
// goes on as an empty text.
void StatsPanel::Show(Texts texts) {
  SetText(stats_levelLabel, std::move(texts.level));
  SetText(stats_healthLabel, std::move(texts.health));
  SetText(stats_experienceLabel, std::move(texts.experience));
  SetText(stats_attackLabel, std::move(texts.attack));
  SetText(stats_critLabel, std::move(texts.crit));
  SetText(stats_dodgeLabel, std::move(texts.dodge));
  SetText(stats_defenseLabel, std::move(texts.defense));
  SetText(stats_speedLabel, std::move(texts.speed));
}

void StatsPanel::Describe(platform::FieldList<StatsPanel>& f) {
  f.Add("stats_levelLabel", &StatsPanel::stats_levelLabel);
  f.Add("stats_healthLabel", &StatsPanel::stats_healthLabel);
  f.Add("stats_experienceLabel", &StatsPanel::stats_experienceLabel);
  f.Add("stats_attackLabel", &StatsPanel::stats_attackLabel);
  f.Add("stats_critLabel", &StatsPanel::stats_critLabel);
  f.Add("stats_dodgeLabel", &StatsPanel::stats_dodgeLabel);
  f.Add("stats_defenseLabel", &StatsPanel::stats_defenseLabel);
  f.Add("stats_speedLabel", &StatsPanel::stats_speedLabel);
}

}  // namespace tw::hud
