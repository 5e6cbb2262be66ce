/*
 * Exposes the collect meter's slider to the field list as collectSlider.
 */
#include "quests/quests.h"

#include "platform/data/field_list.h"
#include "platform/ui/ui_slider.h"

namespace tw::quests {

void Quests::Describe(platform::FieldList<Quests>& f) { f.Add("collectSlider", &Quests::collectSlider); }

}  // namespace tw::quests
