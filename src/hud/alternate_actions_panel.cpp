/*
 * Switches the night-vision and pee buttons on and off and disables the overlay's renderer.
 * References are resolved at the moment of use, so an unset one skips its own step and the rest
 * still runs.
 */
#include "hud/alternate_actions_panel.h"

#include "platform/data/field_list.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_grid.h"

namespace tw::hud {

void AlternateActionsPanel::Reposition() {
  if (platform::UIGrid* g = alternatActionsGrid.Get()) g->Reposition();
}

void AlternateActionsPanel::ShowNightVisionButton() {
  if (platform::GameObject* b = nightVisionButton.Get()) b->SetActive(true);
  // Layout follows the activation, so the grid is arranged with the button's new state.
  Reposition();
}

void AlternateActionsPanel::HideNightVisionButton() {
  if (platform::GameObject* b = nightVisionButton.Get()) b->SetActive(false);
  // The overlay's renderer is held by its own reference, so it is switched off here explicitly as
  // well.
  HideNightVision();
}

void AlternateActionsPanel::HideNightVision() {
  if (platform::Renderer* r = nightVisionMesh.Get()) r->SetEnabled(false);
}

void AlternateActionsPanel::ShowPeeButton(bool shown) {
  if (platform::GameObject* b = peeButton.Get()) b->SetActive(shown);
  Reposition();
}

void AlternateActionsPanel::Describe(platform::FieldList<AlternateActionsPanel>& f) {
  f.Add("nightVisionButton", &AlternateActionsPanel::nightVisionButton);
  f.Add("nightVisionMesh", &AlternateActionsPanel::nightVisionMesh);
  f.Add("peeButton", &AlternateActionsPanel::peeButton);
  f.Add("alternatActionsGrid", &AlternateActionsPanel::alternatActionsGrid);
}

}  // namespace tw::hud
