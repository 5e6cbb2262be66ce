/*
 * Shows the progress towards the next level and animates a text for each gain. The gain tweens are
 * not listed in Describe, so LookUpGainTweens has to run before ShowGain for the text to move; Hud
 * does this along with the announcement tweens. Amounts arrive from the caller and no total is
 * kept here.
 */
#include "hud/experience_panel.h"

#include <string>

#include "hud/hud.h"
#include "platform/data/field_list.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_tween_alpha.h"
#include "platform/ui/ui_tween_position.h"

namespace tw::hud {

void ExperiencePanel::LookUpGainTweens() {
  if (platform::UILabel* l = experienceGainLabel.Get()) {
    // Each gain is written over the last one's text: room for the longest from the start.
    l->text.reserve(64);
    experienceGainAlphaTween = l->gameObject.GetComponent<platform::UITweenAlpha>();
    experienceGainPositionTween = l->gameObject.GetComponent<platform::UITweenPosition>();
  }
}

void ExperiencePanel::ShowExperience(int current, int toNextLevel) {
  if (platform::UISlider* slider = experienceSlider.Get()) {
    // Casting before dividing keeps the fraction: 250 of 1000 gives 0.25, where integer division
    // would give 0. A toNextLevel of zero or less shows an empty bar and avoids the division.
    slider->SetValue(toNextLevel > 0 ? static_cast<float>(current) / static_cast<float>(toNextLevel) : 0.0f);
  }
  if (platform::UILabel* label = experienceLabel.Get())
    label->text = Hud::GetCommaString(current) + "/" + Hud::GetCommaString(toNextLevel);
}

void ExperiencePanel::ShowGain(std::string_view amountText, std::string_view secondaryText) {
  if (platform::UILabel* label = experienceGainLabel.Get()) {
    // Written over the label's own text: the room of the last gain serves the next.
    std::string& text = label->text;
    text.assign("+");
    text.append(amountText);
    text.append(" EXP");
    // No separator is added here, so the secondary text brings its own space: "50" and " x2" give
    // "+50 EXP x2".
    text.append(secondaryText);
  }
  if (platform::UITweenAlpha* t = experienceGainAlphaTween.Get()) {
    // Rewinding first makes a gain that arrives during the last one's animation start from the
    // beginning again.
    t->ResetToBeginning();
    t->PlayForward();
  }
  if (platform::UITweenPosition* t = experienceGainPositionTween.Get()) {
    t->ResetToBeginning();
    t->PlayForward();
  }
}

void ExperiencePanel::Describe(platform::FieldList<ExperiencePanel>& f) {
  f.Add("experienceSlider", &ExperiencePanel::experienceSlider);
  f.Add("experienceLabel", &ExperiencePanel::experienceLabel);
  f.Add("rankLabel", &ExperiencePanel::rankLabel);
  f.Add("rankDisplaySprites", &ExperiencePanel::rankDisplaySprites);
  f.Add("experienceGainLabel", &ExperiencePanel::experienceGainLabel);
}

}  // namespace tw::hud
