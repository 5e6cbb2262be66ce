/*
 * Keeps one floating health panel in step with the animal that holds it. The follow script's
 * target doubles as the in-use mark, so Attach and Detach take and give back a panel without a
 * separate flag. Between those two calls, ShowDamage and ShowEatLevelLost touch only the widgets
 * that changed. Widgets are looked up through their refs on each call and a missing one is
 * skipped, so a partly filled panel still works. Build makes the same set of widgets in code.
 */
#include "hud/hud_follow_elements.h"

#include <algorithm>
#include <string>

#include <glm/glm.hpp>

#include "platform/data/field_list.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_floating_text.h"
#include "platform/ui/ui_follow_target.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_sprite.h"

namespace tw::hud {

void HUDFollowElements::Describe(platform::FieldList<HUDFollowElements>& f) {
  f.Add("panel", &HUDFollowElements::panel);
  f.Add("levelLabel", &HUDFollowElements::levelLabel);
  f.Add("followScript", &HUDFollowElements::followScript);
  f.Add("levelOutlineSprite", &HUDFollowElements::levelOutlineSprite);
  f.Add("damageLabel", &HUDFollowElements::damageLabel);
  f.Add("healthSlider", &HUDFollowElements::healthSlider);
  f.Add("eatPercentageSprites", &HUDFollowElements::eatPercentageSprites);
}

// A panel without a follow script is never free: nothing could mark it as taken, so it must not be
// handed out.
bool HUDFollowElements::IsFree() const {
  const platform::UIFollowTarget* f = followScript.Get();
  return f && !f->HasTarget();
}

// The panel comes on last, after the widgets are written, so it doesn't appear with the previous
// holder's level or health.
void HUDFollowElements::Attach(platform::GameObject* anchor, int level, float health, int eatenLevel) {
  if (platform::UIFollowTarget* f = followScript.Get()) f->SetTarget(anchor);
  if (platform::UILabel* l = levelLabel.Get()) l->text = std::to_string(level);
  if (platform::UISlider* s = healthSlider.Get()) s->SetValue(health);
  // With 4 sprites and an eatenLevel of 3, sprites 0 to 2 are lit and sprite 3 is dark; 0 darkens
  // the whole row.
  for (size_t j = 0; j < eatPercentageSprites.size(); ++j) {
    if (platform::UISprite* s = eatPercentageSprites[j].Get()) {
      s->spriteName = static_cast<int>(j) < eatenLevel ? "toggleLit" : "toggleNormal";
    }
  }
  if (platform::GameObject* p = panel.Get()) p->SetActive(true);
}

void HUDFollowElements::Detach() {
  if (platform::UIFollowTarget* f = followScript.Get()) f->ClearTarget();
  if (platform::GameObject* p = panel.Get()) p->SetActive(false);
}

void HUDFollowElements::ShowDamage(int amount, bool crit, float health) {
  if (platform::UIFloatingText* t = damageLabel.Get()) {
    t->Add(std::to_string(amount), crit ? platform::Color::Yellow() : platform::Color::White(), 0.5f);
  }
  if (platform::UISlider* s = healthSlider.Get()) s->SetValue(health);
}

// Takes the level after the loss: going from 3 to 2 passes 2, which darkens sprite 2, the last one
// lit. One call darkens one sprite, so a drop of two levels needs two calls.
void HUDFollowElements::ShowEatLevelLost(int eatenLevel) {
  if (eatenLevel < 0 || eatenLevel >= static_cast<int>(eatPercentageSprites.size())) return;
  if (platform::UISprite* s = eatPercentageSprites[static_cast<size_t>(eatenLevel)].Get())
    s->spriteName = "toggleNormal";
}

// Neither Attach nor Detach undoes this; hidden sprites stay hidden for the next holder until
// shown again.
void HUDFollowElements::ShowEatSprites(bool shown) {
  for (const auto& r : eatPercentageSprites) {
    if (platform::UISprite* s = r.Get()) s->gameObject.SetActive(shown);
  }
}

HUDFollowElements HUDFollowElements::Build(platform::Scene& scene, int index, int eatSprites) {
  // A thin health bar a little above the animal, its level on a round badge at the bar's left
  // end, the pips of what is left to eat under the bar and the damage numbers rising above it,
  // in UI units around the followed point.
  constexpr float kAbove = 34.0f;
  constexpr float kBarWidth = 84.0f;
  HUDFollowElements e;
  platform::GameObject& root = scene.CreateObject("HealthPanel" + std::to_string(index), nullptr, false);
  e.panel = &root;
  e.followScript = &root.AddComponent<platform::UIFollowTarget>();
  auto child = [&](const std::string& name, glm::vec2 at) -> platform::GameObject& {
    platform::GameObject& o = scene.CreateObject(name, &root.transform);
    o.transform.SetLocalPosition({at.x, at.y, 0.0f});
    return o;
  };
  platform::UISlider& health = child("Health", {8.0f, kAbove}).AddComponent<platform::UISlider>();
  health.size = {kBarWidth, 8.0f};
  health.color = {0.9f, 0.22f, 0.18f, 1.0f};
  e.healthSlider = &health;
  // Half the bar is 42 wide, so the badge's x is 8 - 42 - 10 = -44, ten units beyond the bar's
  // left end.
  const glm::vec2 badgeAt{8.0f - kBarWidth * 0.5f - 10.0f, kAbove};
  platform::UISprite& badge = child("LevelOutline", badgeAt).AddComponent<platform::UISprite>();
  badge.size = {24.0f, 24.0f};
  badge.color = {0.06f, 0.1f, 0.16f, 0.9f};
  badge.depth = 1;
  e.levelOutlineSprite = &badge;
  platform::UILabel& level = child("Level", badgeAt).AddComponent<platform::UILabel>();
  level.fontSize = 14;
  level.depth = 2;
  e.levelLabel = &level;
  e.damageLabel = &child("Damage", {8.0f, kAbove + 16.0f}).AddComponent<platform::UIFloatingText>();
  const float pitch = 12.0f;
  // Centres the row on the bar's x of 8: 4 sprites start at 8 - 12 * 3 * 0.5 = -10 and stand at
  // -10, 2, 14 and 26, while a single one stands at 8.
  const float first = 8.0f - pitch * static_cast<float>(std::max(eatSprites - 1, 0)) * 0.5f;
  for (int j = 0; j < eatSprites; ++j) {
    const glm::vec2 at{first + pitch * static_cast<float>(j), kAbove - 12.0f};
    platform::UISprite& pip = child("Eat" + std::to_string(j), at).AddComponent<platform::UISprite>();
    pip.size = {9.0f, 9.0f};
    // The order matters: a sprite's place in this list is the level that Attach and
    // ShowEatLevelLost compare or index with.
    e.eatPercentageSprites.emplace_back(&pip);
  }
  return e;
}

}  // namespace tw::hud
