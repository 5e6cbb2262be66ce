/*
 * Shows the running growl and howl buffs on the HUD. Each buff has its own panel, icon sprites and
 * cooldown button, and the kind passed in picks the set; the methods keep no state of their own.
 * Widgets that aren't set are skipped.
 */
#include "hud/active_buff_icons.h"

#include "hud/panel_widgets.h"
#include "hud/skill_button.h"
#include "platform/data/field_list.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_sprite.h"

namespace tw::hud {

void ActiveBuffIcons::ShowActive(BuffKind kind, bool shown) {
  // A kind other than Growl falls to the howl set, so a third kind would need its own branch in
  // each method.
  SetShown(kind == BuffKind::Growl ? activeGrowlBuffPanel : activeHowlBuffPanel, shown);
  // Laid out after the change, so the grid works with the panels' new visibility.
  if (platform::UIGrid* grid = buffGrid.Get()) grid->Reposition();
}

void ActiveBuffIcons::SetIcons(BuffKind kind, const std::string& spriteName) {
  for (const auto& icon : kind == BuffKind::Growl ? activeGrowlBuffSprites : activeHowlBuffSprites) {
    if (platform::UISprite* s = icon.Get()) s->spriteName = spriteName;
  }
}

void ActiveBuffIcons::FireCooldown(BuffKind kind, float seconds) {
  const auto& button = kind == BuffKind::Growl ? activeGrowlBuffCooldownIcon : activeHowlBuffCooldownIcon;
  if (SkillButton* b = button.Get()) b->Fire(seconds);
}

void ActiveBuffIcons::Describe(platform::FieldList<ActiveBuffIcons>& f) {
  f.Add("activeGrowlBuffPanel", &ActiveBuffIcons::activeGrowlBuffPanel);
  f.Add("activeHowlBuffPanel", &ActiveBuffIcons::activeHowlBuffPanel);
  f.Add("activeGrowlBuffSprites", &ActiveBuffIcons::activeGrowlBuffSprites);
  f.Add("activeHowlBuffSprites", &ActiveBuffIcons::activeHowlBuffSprites);
  f.Add("activeGrowlBuffCooldownIcon", &ActiveBuffIcons::activeGrowlBuffCooldownIcon);
  f.Add("activeHowlBuffCooldownIcon", &ActiveBuffIcons::activeHowlBuffCooldownIcon);
  f.Add("buffGrid", &ActiveBuffIcons::buffGrid);
}

}  // namespace tw::hud
