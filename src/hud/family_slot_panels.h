#pragma once

#include <array>

#include "family/family_member.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class UISlider;
}  // namespace tw::platform

namespace tw::hud {

// The family menu's panels, one set per family slot: empty, filled, egg, actions and release
// panels, the breed and hatch buttons and the member's health bar. The family tells it what each
// slot shows; an index outside the slots does nothing.
class FamilySlotPanels : public platform::Component {
 public:
  static void Describe(platform::FieldList<FamilySlotPanels>& fields);
  std::string_view TypeName() const override { return "FamilySlotPanels"; }

  using Panels = std::array<platform::Ref<platform::GameObject>, family::kFamilySlotCount>;
  Panels mateEmptyPanels;
  Panels mateFilledPanels;
  Panels mateEggPanels;
  Panels mateActionsPanels;
  Panels mateReleasePanels;
  Panels mateBreedButtons;
  Panels mateHatchButtons;
  std::array<platform::Ref<platform::UISlider>, family::kFamilySlotCount> mateHealthSlider;

  void ShowEmpty(int slot, bool shown) { Show(mateEmptyPanels, slot, shown); }
  void ShowFilled(int slot, bool shown) { Show(mateFilledPanels, slot, shown); }
  void ShowEgg(int slot, bool shown) { Show(mateEggPanels, slot, shown); }
  void ShowHatchButton(int slot, bool shown) { Show(mateHatchButtons, slot, shown); }
  // Everything a slot that held a member or an egg showed: breed, filled, actions, hatch,
  // release and egg, in that order.
  void HideSlot(int slot);
  void HideAllActions();
  void ShowHealth(int slot, float fraction);

 private:
  static void Show(const Panels& panels, int slot, bool shown);
};

}  // namespace tw::hud
