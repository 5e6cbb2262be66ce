#pragma once

#include <string>
#include <vector>

#include "core/sim_module.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace tw::platform {
template <class T>
class FieldList;
}  // namespace tw::platform
namespace tw::hud {
class TouchActionPanels;
}

namespace tw::wildlife {

// Targeting and touch combat: the animal being fought, the touch actions floating over a tapped
// animal, the family's ring around a target and the pounce marks tapped in slowed time.
class Targeting : public core::SimModule {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;
  using ObjectList = std::vector<ObjectRef>;

  static void Describe(platform::FieldList<Targeting>& fields);
  // The delayed calls, routines and buttons it answers on the manager.
  static void AddMethods(core::ModuleMethods<Targeting>& methods);
  explicit Targeting(core::SimManager& manager) : SimModule(manager) {}

  ObjectRef curTarget;    // the animal the player fights
  ObjectRef touchTarget;  // the animal whose touch actions show

  // What the HUD shows of it: the touch actions and the pounce overlay.
  platform::Ref<hud::TouchActionPanels> panels;

  // The pounce.
  int pounceAmount = 0;
  int pounceMaxAmount = 0;

  // The surround ring.
  ObjectRef surroundHolder;
  ObjectList surroundSpotTransforms;

  // From every hit by the player's side; targetHealth is the target's health fraction after it.
  void UpdateTargetEnemy(platform::GameObject* newTarget, const std::string& targetName, float targetHealth,
                         bool isBoss);
  void LoseTarget();

  // The target's kin within 15 units of the player join in; timid animals there flee.
  void ReactNearbyEnemies(platform::GameObject* newTarget);
  // Roars and growls: every animal but fish within 20 units of the player reacts.
  void MakeAllEnemiesReact();
  platform::Routine ReactByDistance();
  // The nearest handed-out animal tagged "Enemy" within 200 units, or none.
  platform::GameObject* GetClosestEnemy(const platform::GameObject* startObject) const;

  void ShowTouchActions(platform::Transform& target);
  void HideTouchActions();
  // Buttons of the touch actions panel.
  void LockOnToTarget();
  void AttackTouchTarget();
  void SurroundTouchTarget();

  void ShowPounceTargets(const ObjectList& myPounceSpots);
  void HitPounceTarget(int index);
  void PounceFinished();
  void PerfectPounce();

 private:
  // Some family slot holds an animal that follows, lives and is above level 4.
  bool FamilyReady() const;
  // Lock-on off, grab and drop as a carried thing needs; the panel off when the player carries it.
  void SetCarryButtons(const platform::GameObject* carrier);

  ObjectList reactingAnimals_;  // ReactNearbyEnemies' copy of the animals, kept for its room
};

}  // namespace tw::wildlife
