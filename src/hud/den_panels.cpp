/*
 * Marks dens as discovered on the map and swaps the outside action buttons for the den's own.
 */
#include "hud/den_panels.h"

#include "platform/data/field_list.h"
#include "platform/ui/ui_sprite.h"

namespace tw::hud {

void DenPanels::ShowDiscovered(size_t d) {
  // Den numbers index the icons directly, starting at 0; d is unsigned, so the upper bound is the
  // only check needed.
  if (d >= denMapIcons.size()) return;
  if (platform::UISprite* icon = denMapIcons[d].Get()) icon->spriteName = "houseIcon";
}

void DenPanels::ShowDenActions() {
  if (platform::GameObject* o = denActionButtons.Get()) o->SetActive(true);
  if (platform::GameObject* o = outsideActionButtons.Get()) o->SetActive(false);
}

void DenPanels::Describe(platform::FieldList<DenPanels>& f) {
  f.Add("denMapIcons", &DenPanels::denMapIcons);
  f.Add("denActionButtons", &DenPanels::denActionButtons);
  f.Add("outsideActionButtons", &DenPanels::outsideActionButtons);
}

}  // namespace tw::hud
