/*
 * Writes shared by the panels, each looking its widget up at the time of the call and skipping it
 * when absent.
 */
#include "hud/panel_widgets.h"

#include <utility>

#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"

namespace tw::hud {

void SetLabel(const platform::Ref<platform::UILabel>& label, std::string text) {
  if (platform::UILabel* l = label.Get()) l->text = std::move(text);
}

void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
  if (platform::GameObject* o = object.Get()) o->SetActive(shown);
}

void ShowToggle(const platform::Ref<platform::UISprite>& sprite, bool lit) {
  platform::UISprite* s = sprite.Get();
  if (!s) return;
  s->spriteName = lit ? "toggleLit" : "toggleNormal";
  s->color = lit ? platform::Color{1.0f, 0.78f, 0.2f, 1.0f} : platform::Color{0.25f, 0.3f, 0.36f, 0.9f};
}

// The whole row is rewritten, so a falling level darkens sprites too: level 2 in a row of 5 lights
// sprites 0 and 1 and darkens 2 to 4.
void ShowLevelRow(const std::vector<platform::Ref<platform::UISprite>>& sprites, int level) {
  for (size_t i = 0; i < sprites.size(); ++i) ShowToggle(sprites[i], static_cast<int>(i) < level);
}

}  // namespace tw::hud
