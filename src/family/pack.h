#pragma once

#include <glm/glm.hpp>

#include <array>

#include "core/sim_module.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::hud {
class TreatPanel;
}

namespace tw::platform {
template <class T>
class FieldList;
}  // namespace tw::platform

namespace tw::family {

// Pack commands, mate actions and treats.
class Pack : public core::SimModule {
 public:
  static void Describe(platform::FieldList<Pack>& fields);
  // The delayed calls, routines and buttons it answers on the manager.
  static void AddMethods(core::ModuleMethods<Pack>& methods);
  explicit Pack(core::SimManager& manager) : SimModule(manager) {}

  std::array<int, 3> treatCounts{};
  int totalTreatsFed = 0;
  bool canSpawnTreat = true;
  bool canDoMateAction = true;
  bool canPackHowl = true;
  bool canPackSleep = true;
  int formationIndex = 0;
  platform::Ref<hud::TreatPanel> panel;  // what the HUD shows of the treats

  void ActivateFormation(int newFormationIndex) { formationIndex = newFormationIndex; }
  // The stored formation, at the late start.
  void RestoreFormation();
  // The family's attack on a target; young players command nobody.
  void PackAttack(platform::GameObject* newTarget, bool forceTargetChange);
  void StopPackAttack();
  // Grab and drop on the touch actions panel; filled in with the pack commands.
  void HaveMateHold() {}
  void MateDropPrey() {}
  // Treats and the family's share of a meal; filled in with the pack commands.
  void MakeFamilyEat(platform::GameObject* /*food*/) {}
  // The player eats an egg or a carcass piece.
  void EatTreat(const glm::vec3& position);
  // One more treat of a kind (0 to 2), shown and saved at once; another index does nothing.
  void GainTreat(int treatIndex);
  // The family howls with the player's roar.
  void PackHowl();
  void CanPackHowlAgain() { canPackHowl = true; }
  bool HasAnyMember() const;
};

}  // namespace tw::family
