/*
 * Switches the touch buttons around a followed anchor and runs the pounce overlay with its marks
 * to hit. The fight and carry sets share one panel, and each call turns the other set's buttons
 * off. Follow gives that panel its anchor separately from showing it, and HideTouchActions undoes
 * both. For a pounce, ShowPounce places the marks, HitMark uses them up one by one, and HidePounce
 * closes the overlay.
 */
#include "hud/touch_action_panels.h"

#include "core/helpers.h"
#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "platform/data/field_list.h"
#include "platform/render/particle_system.h"
#include "platform/ui/ui_follow_target.h"

namespace tw::hud {

using core::SetActive;

void TouchActionPanels::ShowFightActions(bool familyReady) {
  if (platform::UIFollowTarget* panel = touchActionsPanel.Get()) panel->gameObject.SetActive(true);
  SetActive(lockOnButton, true);
  SetActive(mateGrabButton, false);
  SetActive(mateDropButton, false);
  SetActive(mateTouchActionsPanel, familyReady);
}

// Offers drop when the mate is carried and grab when it is not; the lock-on and family buttons go
// off either way.
void TouchActionPanels::ShowCarryActions(bool carried, bool carriedByPlayer) {
  platform::UIFollowTarget* panel = touchActionsPanel.Get();
  if (panel) panel->gameObject.SetActive(true);
  SetActive(lockOnButton, false);
  SetActive(mateTouchActionsPanel, false);
  // When the player is the one carried, the panel goes off again and the grab and drop buttons
  // keep their last state.
  if (carriedByPlayer) {
    if (panel) panel->gameObject.SetActive(false);
    return;
  }
  SetActive(mateDropButton, carried);
  SetActive(mateGrabButton, !carried);
}

// Only sets the anchor and starts following; the panel's object is switched on by ShowFightActions
// or ShowCarryActions.
void TouchActionPanels::Follow(platform::GameObject* anchor) {
  if (platform::UIFollowTarget* panel = touchActionsPanel.Get()) {
    panel->SetTarget(anchor);
    panel->SetEnabled(true);
  }
}

void TouchActionPanels::HideTouchActions() {
  if (platform::UIFollowTarget* panel = touchActionsPanel.Get()) {
    panel->SetEnabled(false);
    panel->gameObject.SetActive(false);
    panel->ClearTarget();
  }
}

bool TouchActionPanels::PounceShown() const {
  const platform::GameObject* overlay = pouncePanel.Get();
  return overlay && overlay->ActiveSelf();
}

// Switches the effects' objects on ahead of the hits, since HitMark only moves and restarts them.
void TouchActionPanels::ShowPounce(const std::vector<ObjectRef>& spots) {
  SetActive(pouncePanel, true);
  if (platform::ParticleSystem* fx = slashEffect.Get()) fx->gameObject.SetActive(true);
  if (platform::ParticleSystem* fx = slashBloodEffect.Get()) fx->gameObject.SetActive(true);
  for (size_t i = 0; i < pounceTargets.size(); ++i) {
    platform::UIFollowTarget* mark = pounceTargets[i].Get();
    if (!mark) continue;
    // With 5 marks and 3 spots, marks 0 to 2 come on and 3 and 4 go off; spots beyond the number
    // of marks are dropped.
    const bool used = i < spots.size();
    mark->gameObject.SetActive(used);
    if (used) mark->SetTarget(spots[i].Get());
  }
}

// Returns true only when a visible mark was hit, so the caller can count hits by the result. A bad
// index, a missing mark or one already used gives false and plays nothing.
bool TouchActionPanels::HitMark(int index, platform::Random& random, bool bloodOn) {
  if (index < 0 || static_cast<size_t>(index) >= pounceTargets.size()) return false;
  platform::UIFollowTarget* mark = pounceTargets[static_cast<size_t>(index)].Get();
  // Checks the whole hierarchy, so a mark that is on under a parent that is off doesn't count
  // either.
  if (!mark || !mark->gameObject.ActiveInHierarchy()) return false;
  // Going off at once is what makes a mark count a single time; it stays off until ShowPounce
  // brings it back.
  mark->gameObject.SetActive(false);
  const glm::vec3 where = mark->transform.Position();
  if (platform::ParticleSystem* fx = slashEffect.Get()) {
    fx->transform.SetPosition(where);
    fx->Restart();
  }
  if (platform::AudioSource* sound = slashAudio.Get()) {
    // The random number is drawn only when there is a sound, so a missing source also changes how
    // far the generator advances.
    sound->SetPitch(random.Range(0.85f, 1.15f));
    sound->Play();
  }
  if (bloodOn) {
    if (platform::ParticleSystem* fx = slashBloodEffect.Get()) {
      fx->transform.SetPosition(where);
      fx->Restart();
    }
  }
  return true;
}

// The marks keep their own on or off state and targets here; the next ShowPounce sets them anew.
void TouchActionPanels::HidePounce() {
  SetActive(pouncePanel, false);
  if (platform::ParticleSystem* fx = slashEffect.Get()) fx->gameObject.SetActive(false);
  if (platform::ParticleSystem* fx = slashBloodEffect.Get()) fx->gameObject.SetActive(false);
}

void TouchActionPanels::Describe(platform::FieldList<TouchActionPanels>& f) {
  f.Add("touchActionsPanel", &TouchActionPanels::touchActionsPanel);
  f.Add("mateTouchActionsPanel", &TouchActionPanels::mateTouchActionsPanel);
  f.Add("lockOnButton", &TouchActionPanels::lockOnButton);
  f.Add("mateGrabButton", &TouchActionPanels::mateGrabButton);
  f.Add("mateDropButton", &TouchActionPanels::mateDropButton);
  f.Add("pouncePanel", &TouchActionPanels::pouncePanel);
  f.Add("pounceTargets", &TouchActionPanels::pounceTargets);
  f.Add("slashEffect", &TouchActionPanels::slashEffect);
  f.Add("slashBloodEffect", &TouchActionPanels::slashBloodEffect);
  f.Add("slashAudio", &TouchActionPanels::slashAudio);
}

}  // namespace tw::hud
