/*
 * Draws the buff tab from values passed in by its callers and keeps no level, point count or
 * selection of its own. Methods that take a BuffKind use it to choose between paired growl and
 * howl members. The lock state lives in the panels themselves: Unlock hides a lock panel, and
 * LastHowlLocked reads the active flag of the last howl's panel.
 */
#include "hud/buff_panel.h"

#include "hud/menu_tabs.h"
#include "hud/panel_widgets.h"
#include "platform/data/field_list.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"

namespace tw::hud {

void BuffPanel::ShowEffect(int level, const std::string& amount) {
  ShowLevelRow(buff_effectIncreaseSprites, level);
  SetLabel(buff_effectAmountLabel, amount);
}

void BuffPanel::ShowDuration(int level, const std::string& amount) {
  ShowLevelRow(buff_durationIncreaseSprites, level);
  SetLabel(buff_durationAmountLabel, amount);
}

void BuffPanel::ShowPoints(int points) { SetLabel(buff_PointsAvailable, "+" + std::to_string(points)); }

void BuffPanel::ShowPage(BuffKind kind) {
  const bool growl = kind == BuffKind::Growl;
  // Both pages and both toggles are set on each call, so the result does not depend on which page
  // was up before.
  SetShown(growl ? growlBuffPanel : howlBuffPanel, true);
  SetShown(growl ? howlBuffPanel : growlBuffPanel, false);
  ShowToggle(growlSelectedSprite, growl);
  ShowToggle(howlSelectedSprite, !growl);
}

void BuffPanel::Mark(BuffKind kind, int index, bool lit) {
  const auto& sprites =
      kind == BuffKind::Growl ? buff_GrowlCurSelectionSprites : buff_HowlCurSelectionSprites;
  // The sign is tested before the cast, because -1 as a size_t would turn into a huge number. An
  // index past the sprites is ignored too.
  if (index >= 0 && static_cast<size_t>(index) < sprites.size())
    ShowToggle(sprites[static_cast<size_t>(index)], lit);
}

void BuffPanel::MarkOnly(BuffKind kind, int index) {
  const auto& sprites =
      kind == BuffKind::Growl ? buff_GrowlCurSelectionSprites : buff_HowlCurSelectionSprites;
  // The comparison is made as int so that -1 matches no sprite. With four sprites and index 2,
  // sprite 2 is lit and 0, 1 and 3 are dimmed.
  for (size_t i = 0; i < sprites.size(); ++i) ShowToggle(sprites[i], static_cast<int>(i) == index);
}

bool BuffPanel::LastHowlLocked() const {
  // Calling back() on an empty vector is undefined, hence the empty test first. An unset reference
  // also ends up as null and counts as not locked.
  const platform::GameObject* last = howlBuffLockPanels.empty() ? nullptr : howlBuffLockPanels.back().Get();
  return last && last->ActiveSelf();
}

void BuffPanel::Unlock(BuffKind kind, int index) {
  const bool growl = kind == BuffKind::Growl;
  const auto& locks = growl ? growlBuffLockPanels : howlBuffLockPanels;
  const auto& labels = growl ? growlBuff_DescriptionLabels : howlBuff_DescriptionLabels;
  if (index < 0) return;
  const auto i = static_cast<size_t>(index);
  // Locks and labels are bounds-checked separately, so a buff with no description label still
  // loses its lock.
  if (i < locks.size()) SetShown(locks[i], false);
  if (i < labels.size()) {
    if (platform::UILabel* l = labels[i].Get()) l->SetEnabled(true);
  }
}

void BuffPanel::Open() {
  if (MenuTabs* t = tabs.Get()) {
    t->Open(gameObject);
  } else {
    gameObject.SetActive(true);
  }
}

void BuffPanel::Describe(platform::FieldList<BuffPanel>& f) {
  f.Add("growlBuffPanel", &BuffPanel::growlBuffPanel);
  f.Add("howlBuffPanel", &BuffPanel::howlBuffPanel);
  f.Add("growlSelectedSprite", &BuffPanel::growlSelectedSprite);
  f.Add("howlSelectedSprite", &BuffPanel::howlSelectedSprite);
  f.Add("growlBuffLockPanels", &BuffPanel::growlBuffLockPanels);
  f.Add("howlBuffLockPanels", &BuffPanel::howlBuffLockPanels);
  f.Add("growlBuff_DescriptionLabels", &BuffPanel::growlBuff_DescriptionLabels);
  f.Add("howlBuff_DescriptionLabels", &BuffPanel::howlBuff_DescriptionLabels);
  f.Add("buff_GrowlCurSelectionSprites", &BuffPanel::buff_GrowlCurSelectionSprites);
  f.Add("buff_HowlCurSelectionSprites", &BuffPanel::buff_HowlCurSelectionSprites);
  f.Add("buff_effectIncreaseSprites", &BuffPanel::buff_effectIncreaseSprites);
  f.Add("buff_durationIncreaseSprites", &BuffPanel::buff_durationIncreaseSprites);
  f.Add("buff_effectAmountLabel", &BuffPanel::buff_effectAmountLabel);
  f.Add("buff_durationAmountLabel", &BuffPanel::buff_durationAmountLabel);
  f.Add("buff_PointsAvailable", &BuffPanel::buff_PointsAvailable);
  f.Add("tabs", &BuffPanel::tabs);
}

}  // namespace tw::hud
