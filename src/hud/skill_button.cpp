/*
 * Runs a button's cooldown and shows the remaining part as the sprite's fill. Fire starts it,
 * Update counts it down each frame, and isCooling keeps Update idle in between.
 */
#include "hud/skill_button.h"

#include "platform/data/field_list.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_sprite.h"

namespace tw::hud {

void SkillButton::Start() {
  coolTime = 0.0f;
  // A sprite that is already assigned wins; otherwise the one on this object is used.
  if (!filledSprite) filledSprite = gameObject.GetComponent<platform::UISprite>();
}

void SkillButton::Fire(float newCoolTime) {
  coolTimeMax = newCoolTime;
  coolTime = newCoolTime;
  isCooling = true;
}

void SkillButton::Update() {
  if (!isCooling) return;
  if (coolTime > 0.0f) {
    // With a maximum of 2 and 0.5 left, the fill is 1 - 1.5 / 2 = 0.25.
    coolTime -= scene.time.deltaTime;
    // The remaining fraction; a zero-length cooldown shows empty rather than dividing by zero.
    SetFill(coolTimeMax > 0.0f ? 1.0f - (coolTimeMax - coolTime) / coolTimeMax : 0.0f);
  } else {
    // Reached on the update after the time ran out; it sets the fill to exactly empty.
    isCooling = false;
    SetFill(0.0f);
  }
}

bool SkillButton::InUseSkill() {
  if (coolTime < 0.0f) {
    // Refilling the time makes an immediate second call return false while coolTimeMax is zero or
    // more.
    coolTime = coolTimeMax;
    return true;
  }
  return false;
}

void SkillButton::FillInSprite() { SetFill(1.0f); }

void SkillButton::SetFill(float amount) {
  if (platform::UISprite* s = filledSprite.Get()) s->SetFillAmount(amount);
}

void SkillButton::Describe(platform::FieldList<SkillButton>& f) {
  f.Add("coolTimeMax", &SkillButton::coolTimeMax).Min(0);
  f.Add("filledSprite", &SkillButton::filledSprite);
}

}  // namespace tw::hud
