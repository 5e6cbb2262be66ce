#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class AudioSource;
class ParticleSystem;
class Random;
class UIFollowTarget;
}  // namespace tw::platform

namespace tw::hud {

// The touch combat on the HUD: the actions floating over a tapped animal, with the lock-on
// button and the family's commands, and the pounce overlay with its marks and its slashes. The
// targeting tells it what to show.
class TouchActionPanels : public platform::Component {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;

  static void Describe(platform::FieldList<TouchActionPanels>& fields);
  std::string_view TypeName() const override { return "TouchActionPanels"; }

  platform::Ref<platform::UIFollowTarget> touchActionsPanel;
  ObjectRef mateTouchActionsPanel;  // the family commands on it
  ObjectRef lockOnButton;
  ObjectRef mateGrabButton;
  ObjectRef mateDropButton;
  ObjectRef pouncePanel;
  std::vector<platform::Ref<platform::UIFollowTarget>> pounceTargets;
  platform::Ref<platform::ParticleSystem> slashEffect;
  platform::Ref<platform::ParticleSystem> slashBloodEffect;
  platform::Ref<platform::AudioSource> slashAudio;

  // A living animal: lock on, and the family's commands when the family is ready.
  void ShowFightActions(bool familyReady);
  // A body or a pup: grab or drop as the thing is carried or not; nothing when the player
  // carries it.
  void ShowCarryActions(bool carried, bool carriedByPlayer);
  // The actions float over the anchor.
  void Follow(platform::GameObject* anchor);
  void HideTouchActions();

  bool PounceShown() const;
  // The overlay with a mark over each spot, as many as there are marks.
  void ShowPounce(const std::vector<ObjectRef>& spots);
  // Mark index hides and the slash (and the blood, with blood on) plays there, the sound at a
  // random pitch; false for a mark out of range or already hidden.
  bool HitMark(int index, platform::Random& random, bool bloodOn);
  void HidePounce();
};

}  // namespace tw::hud
