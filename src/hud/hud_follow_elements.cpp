#include "hud/hud_follow_elements.h"

#include <string>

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

bool HUDFollowElements::IsFree() const {
  const platform::UIFollowTarget* f = followScript.Get();
  return f && !f->HasTarget();
}

void HUDFollowElements::Attach(platform::GameObject* anchor, int level, float health, int eatenLevel) {
  if (platform::UIFollowTarget* f = followScript.Get()) f->SetTarget(anchor);
  if (platform::UILabel* l = levelLabel.Get()) l->text = std::to_string(level);
  if (platform::UISlider* s = healthSlider.Get()) s->SetValue(health);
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

void HUDFollowElements::ShowEatLevelLost(int eatenLevel) {
  if (eatenLevel < 0 || eatenLevel >= static_cast<int>(eatPercentageSprites.size())) return;
  if (platform::UISprite* s = eatPercentageSprites[static_cast<size_t>(eatenLevel)].Get())
    s->spriteName = "toggleNormal";
}

void HUDFollowElements::ShowEatSprites(bool shown) {
  for (const auto& r : eatPercentageSprites) {
    if (platform::UISprite* s = r.Get()) s->gameObject.SetActive(shown);
  }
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
  for (int j = 0; j < eatSprites; ++j) {
    e.eatPercentageSprites.emplace_back(&child("Eat" + std::to_string(j)).AddComponent<platform::UISprite>());
  }
  return e;
}

}  // namespace tw::hud
