/*
 * Passes the collect progress straight to its slider, unclamped here, and does nothing when the
 * slider is missing.
 */
#include "hud/quest_panels.h"

#include "platform/data/field_list.h"
#include "platform/ui/ui_slider.h"

namespace tw::hud {

void QuestPanels::ShowCollectProgress(float amount) {
  if (platform::UISlider* s = collectSlider.Get()) s->SetValue(amount);
}

void QuestPanels::Describe(platform::FieldList<QuestPanels>& f) {
  f.Add("collectSlider", &QuestPanels::collectSlider);
}

}  // namespace tw::hud
