/*
 * Switches the panels of each family slot and sets its health bar. Panel changes go through the
 * private Show, which holds the range check for all of them; ShowHealth repeats the check because
 * its sliders are a separate array type.
 */
#include "hud/family_slot_panels.h"

#include "platform/data/field_list.h"
#include "platform/ui/ui_slider.h"

namespace tw::hud {

void FamilySlotPanels::Show(const Panels& panels, int slot, bool shown) {
  // Checked as int before the cast, since a negative slot would otherwise become a huge index.
  if (slot < 0 || slot >= family::kFamilySlotCount) return;
  if (platform::GameObject* p = panels[static_cast<size_t>(slot)].Get()) p->SetActive(shown);
}

void FamilySlotPanels::HideSlot(int slot) {
  // The list holds pointers so that the arrays are not copied. mateEmptyPanels is not in it:
  // showing the slot as empty takes a separate ShowEmpty call.
  for (const Panels* panels : {&mateBreedButtons, &mateFilledPanels, &mateActionsPanels, &mateHatchButtons,
                               &mateReleasePanels, &mateEggPanels}) {
    Show(*panels, slot, false);
  }
}

void FamilySlotPanels::HideAllActions() {
  for (int slot = 0; slot < family::kFamilySlotCount; ++slot) Show(mateActionsPanels, slot, false);
}

void FamilySlotPanels::ShowHealth(int slot, float fraction) {
  if (slot < 0 || slot >= family::kFamilySlotCount) return;
  if (platform::UISlider* s = mateHealthSlider[static_cast<size_t>(slot)].Get()) s->SetValue(fraction);
}

void FamilySlotPanels::Describe(platform::FieldList<FamilySlotPanels>& f) {
  f.Add("mateEmptyPanels", &FamilySlotPanels::mateEmptyPanels);
  f.Add("mateFilledPanels", &FamilySlotPanels::mateFilledPanels);
  f.Add("mateEggPanels", &FamilySlotPanels::mateEggPanels);
  f.Add("mateActionsPanels", &FamilySlotPanels::mateActionsPanels);
  f.Add("mateReleasePanels", &FamilySlotPanels::mateReleasePanels);
  f.Add("mateBreedButtons", &FamilySlotPanels::mateBreedButtons);
  f.Add("mateHatchButtons", &FamilySlotPanels::mateHatchButtons);
  f.Add("mateHealthSlider", &FamilySlotPanels::mateHealthSlider);
}

}  // namespace tw::hud
