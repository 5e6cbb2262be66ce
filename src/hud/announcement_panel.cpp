/*
 * Writes a text into the announcement label and starts the label's alpha and position tweens.
 * Describe does not list the tweens; LookUpTweens takes them from the label's object, so it has to
 * run before Show for the text to animate.
 */
#include "hud/announcement_panel.h"

#include "platform/data/field_list.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_tween_alpha.h"
#include "platform/ui/ui_tween_position.h"

namespace tw::hud {

void AnnouncementPanel::LookUpTweens() {
  if (platform::UILabel* l = announcementLabel.Get()) {
    announcementAlphaTween = l->gameObject.GetComponent<platform::UITweenAlpha>();
    announcementPositionTween = l->gameObject.GetComponent<platform::UITweenPosition>();
  }
}

void AnnouncementPanel::Show(const std::string& text) {
  // The text is set even if the tweens were not found; it then changes without animation.
  if (platform::UILabel* l = announcementLabel.Get()) l->text = text;
  if (platform::UITweenAlpha* t = announcementAlphaTween.Get()) {
    t->PlayForward();
    t->ResetToBeginning();
  }
  if (platform::UITweenPosition* t = announcementPositionTween.Get()) {
    t->PlayForward();
    t->ResetToBeginning();
  }
}

void AnnouncementPanel::Describe(platform::FieldList<AnnouncementPanel>& f) {
  f.Add("announcementLabel", &AnnouncementPanel::announcementLabel);
}

}  // namespace tw::hud
