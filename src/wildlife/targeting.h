#pragma once

#include "core/sim_module.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::wildlife {

// Targeting and touch combat.
class Targeting : public core::SimModule {
 public:
  explicit Targeting(core::SimManager& manager) : SimModule(manager) {}

  int pounceMaxAmount = 3;
  platform::Ref<platform::GameObject> touchTarget;  // the animal whose touch actions show

  // The touch actions for an animal the player tapped.
  void ShowTouchActions(platform::Transform& newTarget) { touchTarget = newTarget.gameObject; }
  // The target display and the family's attack order; filled in with touch combat.
  platform::Ref<platform::GameObject> curTarget;  // the animal the player fights
  void LoseTarget() {}
  void HideTouchActions() {}
  void UpdateTargetEnemy(platform::GameObject* /*newTarget*/) {}
  void ShowPounceTargets(platform::GameObject& /*pounced*/) {}
};

}  // namespace tw::wildlife
