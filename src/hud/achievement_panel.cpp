/*
 * Switches achievement rows between their open and completed looks. The scene's own background
 * colour and star sprite are copied before a row is first changed, so an earned row can later be
 * shown as open again. Widgets that aren't set are skipped.
 */
#include "hud/achievement_panel.h"

#include "platform/data/field_list.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"

namespace tw::hud {

void AchievementPanel::Row::Describe(platform::FieldList<Row>& f) {
  f.Add("starSprite", &Row::starSprite);
  f.Add("backgroundSprite", &Row::backgroundSprite);
  f.Add("titleLabel", &Row::titleLabel);
  f.Add("textLabel", &Row::textLabel);
}

void AchievementPanel::Describe(platform::FieldList<AchievementPanel>& f) {
  f.Add("rows", &AchievementPanel::rows);
}

AchievementPanel::Row* AchievementPanel::RowAt(int index) {
  if (index < 0 || static_cast<size_t>(index) >= rows.size()) return nullptr;
  return &rows[static_cast<size_t>(index)];
}

// The index must already have passed RowAt, as nothing is checked here.
void AchievementPanel::KeepLook(int index) {
  if (sceneLooks_.size() < rows.size()) sceneLooks_.resize(rows.size());
  Look& look = sceneLooks_[static_cast<size_t>(index)];
  // Later calls must not copy again, or the grey of a completed row would replace the scene's
  // colour.
  if (look.kept) return;
  const Row& row = rows[static_cast<size_t>(index)];
  if (const platform::UISprite* bg = row.backgroundSprite.Get()) look.background = bg->color;
  if (const platform::UISprite* star = row.starSprite.Get()) look.star = star->spriteName;
  look.kept = true;
}

void AchievementPanel::ShowOpen(int index, std::string_view title, std::string_view text) {
  Row* row = RowAt(index);
  if (!row) return;
  KeepLook(index);
  // Taken after KeepLook, whose resize could move the stored looks.
  const Look& look = sceneLooks_[static_cast<size_t>(index)];
  if (platform::UISprite* bg = row->backgroundSprite.Get()) bg->color = look.background;
  if (platform::UISprite* star = row->starSprite.Get()) star->spriteName = look.star;
  if (platform::UILabel* l = row->titleLabel.Get()) l->text = std::string(title);
  if (platform::UILabel* l = row->textLabel.Get()) l->text = std::string(text);
}

void AchievementPanel::ShowCompleted(int index) {
  Row* row = RowAt(index);
  if (!row) return;
  // Must come before the grey is applied. The row's texts stay as they were.
  KeepLook(index);
  if (platform::UISprite* bg = row->backgroundSprite.Get()) bg->color = {0.5f, 0.5f, 0.5f, 1.0f};
  if (platform::UISprite* star = row->starSprite.Get()) star->spriteName = "Star";
}

}  // namespace tw::hud
