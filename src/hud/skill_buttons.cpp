/*
 * Routes a cooldown request to one button, chosen by a pointer to member such as
 * &SkillButtons::roarButtonScript, so a single method serves them all.
 */
#include "hud/skill_buttons.h"

#include "hud/skill_button.h"
#include "platform/data/field_list.h"

namespace tw::hud {

void SkillButtons::Fire(Which button, float seconds) {
  if (SkillButton* b = (this->*button).Get()) b->Fire(seconds);
}

// Reads the button's coolTimeMax, the full length and not the time still left.
float SkillButtons::CoolTime(Which button) const {
  const SkillButton* b = (this->*button).Get();
  return b ? b->coolTimeMax : 0.0f;
}

void SkillButtons::Describe(platform::FieldList<SkillButtons>& f) {
  f.Add("attackButtonScript", &SkillButtons::attackButtonScript);
  f.Add("attack2ButtonScript", &SkillButtons::attack2ButtonScript);
  f.Add("attack3ButtonScript", &SkillButtons::attack3ButtonScript);
  f.Add("peeButtonScript", &SkillButtons::peeButtonScript);
  f.Add("roarButtonScript", &SkillButtons::roarButtonScript);
  f.Add("growlButtonScript", &SkillButtons::growlButtonScript);
}

}  // namespace tw::hud
