/*
 * Swaps the HUD for the cut bars and back: ShowCut deactivates the HUD root and plays the bar
 * tweens forward, and HideCut activates the root and plays the same tweens in reverse.
 */
#include "hud/cinematic_bars.h"

#include "platform/data/field_list.h"
#include "platform/ui/ui_tween_position.h"

namespace tw::hud {

void CinematicBars::ShowCut() {
  if (platform::GameObject* hud = allGUIObjects.Get()) hud->SetActive(false);
  for (auto& bar : cinematicCutSprites) {
    // An unset bar is skipped and the others still move.
    if (platform::UITweenPosition* tween = bar.Get()) tween->PlayForward();
  }
}

void CinematicBars::HideCut() {
  if (platform::GameObject* hud = allGUIObjects.Get()) hud->SetActive(true);
  for (auto& bar : cinematicCutSprites) {
    if (platform::UITweenPosition* tween = bar.Get()) tween->PlayReverse();
  }
}

void CinematicBars::Describe(platform::FieldList<CinematicBars>& f) {
  f.Add("allGUIObjects", &CinematicBars::allGUIObjects);
  f.Add("cinematicCutSprites", &CinematicBars::cinematicCutSprites);
}

}  // namespace tw::hud
