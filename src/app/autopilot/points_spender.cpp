#include "app/autopilot/points_spender.h"

#include <cstdlib>

#include "app/autopilot/touch_hand.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"

namespace tw::app {
namespace {

// Frames between two touches: a newly shown button answers from the frame after.
constexpr int kTouchEvery = 4;
// A visit never takes more touches than the points a screen can hold and its tabs.
constexpr int kMaxTouches = 80;

const platform::UIWidget* Shown(const platform::Scene& scene, const std::string& name) {
  const platform::GameObject* o = scene.Find(name);
  const auto* w = o ? o->GetComponent<platform::UIWidget>() : nullptr;
  return w && w->IsShown() ? w : nullptr;
}

// The count on a points label, "+3"; 0 when it is not shown.
int Points(const platform::Scene& scene, const std::string& name) {
  const auto* label = dynamic_cast<const platform::UILabel*>(Shown(scene, name));
  return label && label->text.size() > 1 ? std::atoi(label->text.c_str() + 1) : 0;
}

bool Lit(const platform::Scene& scene, const std::string& name) {
  const auto* sprite = dynamic_cast<const platform::UISprite*>(Shown(scene, name));
  return sprite && sprite->spriteName == "toggleLit";
}

// How many level sprites of a row, stem0 .. stem(count - 1), are lit.
int LitCount(const platform::Scene& scene, const std::string& stem, int count) {
  int lit = 0;
  for (int i = 0; i < count; ++i) lit += Lit(scene, stem + std::to_string(i));
  return lit;
}

// The least raised of rows 1..rows, each of `count` sprites, that is not full; 0 when all are.
int LeastRaised(const platform::Scene& scene, const std::string& stem, int rows, int count) {
  int best = 0;
  int bestLit = count;
  for (int k = 1; k <= rows; ++k) {
    const int lit = LitCount(scene, stem + std::to_string(k) + "Level", count);
    if (lit < bestLit) {
      best = k;
      bestLit = lit;
    }
  }
  return best;
}

}  // namespace

void PointsSpender::Visit() {
  if (Busy()) return;
  step_ = Step::Open;
  wait_ = 0;
  touches_ = 0;
}

void PointsSpender::Leave() {
  if (Busy()) step_ = Step::Close;
}

void PointsSpender::Act(TouchHand& hand) {
  const platform::Scene* scene = hand.AttachedTo();
  if (!Busy() || !scene) return;
  if (wait_ > 0) {
    --wait_;
    return;
  }
  if (++touches_ > kMaxTouches) step_ = Step::Close;
  wait_ = kTouchEvery;
  while (Busy() && !Spend(*scene, hand)) {
  }
}

bool PointsSpender::PickBuff(const platform::Scene& scene, TouchHand& hand, const std::string& kind) {
  int open = 0;
  for (int i = 1; i <= 5; ++i) {
    const std::string n = std::to_string(i);
    if (Lit(scene, "Select" + kind + "Buff" + n + "Button")) return false;  // one is picked
    if (open == 0 && !Shown(scene, kind + "Buff" + n + "Lock")) open = i;
  }
  return open > 0 && hand.Tap("Select" + kind + "Buff" + std::to_string(open) + "Button");
}

bool PointsSpender::Spend(const platform::Scene& scene, TouchHand& hand) {
  switch (step_) {
    case Step::Idle:
      return true;
    case Step::Open:
      step_ = hand.Tap("StatsButton") ? Step::Attributes : Step::Idle;
      return true;
    case Step::Attributes:
      if (Points(scene, "StatPointsLabel") > 0) {
        if (const int k = LeastRaised(scene, "Stat", 4, 10); k > 0)
          return hand.Tap("IncreaseStat" + std::to_string(k) + "Button");
      }
      step_ = Step::SkillsTab;
      return false;
    case Step::SkillsTab:
      step_ = Step::Skills;
      return hand.Tap("SkillsTabButton");
    case Step::Skills:
      if (Points(scene, "SkillPointsLabel") > 0) {
        // The fourth skill as soon as the third opens it, else the least raised of the three.
        if (LitCount(scene, "Skill3Level", 3) > 0 && !Lit(scene, "Skill4Level0"))
          return hand.Tap("IncreaseSkill4Button");
        if (const int k = LeastRaised(scene, "Skill", 3, 3); k > 0)
          return hand.Tap("IncreaseSkill" + std::to_string(k) + "Button");
      }
      step_ = Step::BuffsTab;
      return false;
    case Step::BuffsTab:
      step_ = Step::Growls;
      return hand.Tap("BuffsTabButton");
    case Step::Growls:
      if (Points(scene, "BuffPointsLabel") > 0) {
        const int effect = LitCount(scene, "BuffEffectLevel", 10);
        if (effect < 10) return hand.Tap("IncreaseBuffEffectButton");
        if (LitCount(scene, "BuffDurationLevel", 10) < 10) return hand.Tap("IncreaseBuffDurationButton");
      }
      step_ = Step::HowlsTab;
      return PickBuff(scene, hand, "Growl");
    case Step::HowlsTab:
      step_ = Step::Howls;
      return hand.Tap("HowlTabButton");
    case Step::Howls:
      step_ = Step::Close;
      return PickBuff(scene, hand, "Howl");
    case Step::Close:
      step_ = Step::Idle;
      hand.Tap("CloseMenuButton");
      return true;
  }
  return true;
}

}  // namespace tw::app
