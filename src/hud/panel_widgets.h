#pragma once

#include <string>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::platform {
class UILabel;
class UISprite;
}  // namespace tw::platform

namespace tw::hud {

// Small writes the menu panels share; a missing widget, as anywhere on the HUD, shows nothing.
void SetLabel(const platform::Ref<platform::UILabel>& label, std::string text);
void SetShown(const platform::Ref<platform::GameObject>& object, bool shown);
// A toggle sprite: "toggleLit" or "toggleNormal", tinted so that either reads at a glance.
void ShowToggle(const platform::Ref<platform::UISprite>& sprite, bool lit);
// A row of level sprites: sprite i is lit when i is below the level.
void ShowLevelRow(const std::vector<platform::Ref<platform::UISprite>>& sprites, int level);

}  // namespace tw::hud
