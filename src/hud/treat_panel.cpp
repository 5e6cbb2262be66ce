/*
 * Writes a treat count such as "3x" on its HUD label; a kind past the last label or a label that
 * is unset is ignored.
 */
#include "hud/treat_panel.h"

#include <string>

#include "platform/data/field_list.h"
#include "platform/ui/ui_label.h"

namespace tw::hud {

void TreatPanel::ShowCount(size_t k, int count) {
  if (k >= treatCountLabels.size()) return;
  if (platform::UILabel* label = treatCountLabels[k].Get()) label->text = std::to_string(count) + "x";
}

void TreatPanel::Describe(platform::FieldList<TreatPanel>& f) {
  f.Add("treatCountLabels", &TreatPanel::treatCountLabels);
}

}  // namespace tw::hud
