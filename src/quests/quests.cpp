#include "quests/quests.h"

#include "platform/data/field_list.h"
#include "platform/ui/ui_slider.h"

namespace tw::quests {

void Quests::StepCollecting() {
  platform::UISlider* slider = collectSlider.Get();
  if (isCollecting) {
    collectCompletionAmount += 0.01f;
    if (slider) slider->SetValue(collectCompletionAmount);
    if (collectCompletionAmount >= 1.0f) CollectingComplete();
  } else if (collectCompletionAmount > 0.0f) {
    collectCompletionAmount -= 0.001f;
    if (slider) slider->SetValue(collectCompletionAmount);
  }
}

void Quests::Describe(platform::FieldList<Quests>& f) { f.Add("collectSlider", &Quests::collectSlider); }

}  // namespace tw::quests
