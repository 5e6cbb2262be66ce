/*
 * Builds the widget set of a floating health panel in code and tells whether a panel can be taken.
 * Build creates a root object with the follow widget and hangs the labels, slider and sprites
 * under it as children; the struct then holds references to them.
 */
#include "wildlife/hud_follow_elements.h"

#include <string>

#include "platform/data/field_list.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_floating_text.h"
#include "platform/ui/ui_follow_target.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_sprite.h"

namespace tw::wildlife {

void HUDFollowElements::Describe(platform::FieldList<HUDFollowElements>& f) {
  f.Add("panel", &HUDFollowElements::panel);
  f.Add("levelLabel", &HUDFollowElements::levelLabel);
  f.Add("followScript", &HUDFollowElements::followScript);
  f.Add("levelOutlineSprite", &HUDFollowElements::levelOutlineSprite);
  f.Add("damageLabel", &HUDFollowElements::damageLabel);
  f.Add("healthSlider", &HUDFollowElements::healthSlider);
  f.Add("eatPercentageSprites", &HUDFollowElements::eatPercentageSprites);
}

bool HUDFollowElements::IsFree() const {
  // A missing or destroyed follow widget makes the panel not free, so it is not offered to an
  // animal it could not follow.
  const platform::UIFollowTarget* f = followScript.Get();
  return f && !f->HasTarget();
}

HUDFollowElements HUDFollowElements::Build(platform::Scene& scene, int index, int eatSprites) {
  HUDFollowElements e;
  platform::GameObject& root = scene.CreateObject("HealthPanel" + std::to_string(index), nullptr, false);
  e.panel = &root;
  e.followScript = &root.AddComponent<platform::UIFollowTarget>();
  auto child = [&](const std::string& name) -> platform::GameObject& {
    return scene.CreateObject(name, &root.transform);
  };
  e.levelLabel = &child("Level").AddComponent<platform::UILabel>();
  e.levelOutlineSprite = &child("LevelOutline").AddComponent<platform::UISprite>();
  e.damageLabel = &child("Damage").AddComponent<platform::UIFloatingText>();
  e.healthSlider = &child("Health").AddComponent<platform::UISlider>();
  // With eatSprites at 5 the children are Eat0 to Eat4; zero adds none and leaves the list empty.
  for (int j = 0; j < eatSprites; ++j) {
    e.eatPercentageSprites.emplace_back(&child("Eat" + std::to_string(j)).AddComponent<platform::UISprite>());
  }
  return e;
}

}  // namespace tw::wildlife
