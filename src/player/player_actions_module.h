#pragma once

#include "core/sim_module.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
}  // namespace tw::platform

namespace tw::hud {
class SkillButtons;
}

namespace tw::player {

// The manager's side of the player's action buttons: their cooldown fills, the energy an action
// spends, and the few button operations that reward or announce.
class PlayerActions : public core::SimModule {
 public:
  static void Describe(platform::FieldList<PlayerActions>& fields);
  // The delayed calls, routines and buttons it answers on the manager.
  static void AddMethods(core::ModuleMethods<PlayerActions>& methods);
  explicit PlayerActions(core::SimManager& manager) : SimModule(manager) {}

  platform::Ref<hud::SkillButtons> buttons;  // the action buttons on the HUD
  bool loseWater = false;                    // thirst drains while the third button is held

  void Attack(float coolTime);
  void Attack2(float coolTime);
  void Attack3(float coolTime);
  void Pee(float coolTime);
  void StartAttack3();
  void StopAttack3();
  void Roar(float coolTime);
  void Growl(float coolTime);
  void SneakAttack();
  void InstaKill();
  void SetPeeButtonDisplay(bool isShown);

 private:
  // Energy drains from now until a delayed StopLosingEnergy.
  void SpendEnergyFor(float seconds);
};

}  // namespace tw::player
