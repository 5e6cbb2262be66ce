/*
 * Carries the player's commands to the family and handles treats and eating. Attack commands go
 * through a shared filter to living followers, while a howl reaches members regardless of
 * following. Timed effects start at once and are ended by name through delayed calls on the
 * manager. Treat counts are kept in memory, shown on the panel if there is one, and saved at each
 * gain.
 */
#include "family/pack.h"

#include <string>

#include "core/save_keys.h"
#include "core/save_slots.h"
#include "core/sim_manager.h"
#include "core/vitals.h"
#include "family/family.h"
#include "family/mate_behavior_controller.h"
#include "hud/treat_panel.h"
#include "platform/data/field_list.h"
#include "platform/prefs/preferences.h"
#include "progression/buffs.h"
#include "progression/experience.h"
#include "wildlife/prey.h"
#include "wildlife/targeting.h"

namespace tw::family {

void Pack::Describe(platform::FieldList<Pack>& f) { f.Add("panel", &Pack::panel); }

namespace {

// Each member that exists, lives and follows.
template <class F>
void ForEachFollowingMember(core::SimManager& sim, F&& f) {
  // Following is read from the controller in the world, not from the slot's mateIsFollowing, so a
  // member without a controller is skipped.
  for (size_t s = 0; s < sim.family.members.size(); ++s) {
    platform::GameObject* member = sim.family.members[s].mateAnimal.Get();
    if (!member || !sim.family.members[s].mateAliveStatus) continue;
    auto* controller = member->GetComponent<MateBehaviorController>();
    if (controller && controller->isFollowing) f(*controller);
  }
}

}  // namespace

void Pack::RestoreFormation() { ActivateFormation(sim.Prefs().GetInt(core::keys::kFormationIndex)); }

void Pack::PackAttack(platform::GameObject* newTarget, bool forceTargetChange) {
  // The level limit applies only when the pack index isn't 0: index 2 at level 4 is refused, while
  // index 0 at level 4 may command.
  if (sim.saves.curPackIndex != 0 && sim.experience.curLevel < 5) return;
  // An attack ends any surround ring.
  if (platform::GameObject* holder = sim.targeting.surroundHolder.Get()) holder->SetActive(false);
  ForEachFollowingMember(sim,
                         [&](MateBehaviorController& m) { m.StartFighting(newTarget, forceTargetChange); });
}

void Pack::StopPackAttack() {
  ForEachFollowingMember(sim, [](MateBehaviorController& m) { m.StopFighting(); });
}

void Pack::GainTreat(int treatIndex) {
  if (treatIndex < 0 || static_cast<size_t>(treatIndex) >= treatCounts.size()) return;
  const auto k = static_cast<size_t>(treatIndex);
  ++treatCounts[k];
  // The panel is optional; the count is saved below even when nothing shows it.
  if (hud::TreatPanel* p = panel.Get()) p->ShowCount(k, treatCounts[k]);
  const auto& saves = sim.saves;
  sim.Prefs().SetInt(core::keys::SlotKindIndexed(saves.savedGameIndex, saves.curAnimalIndex,
                                                 core::keys::kTreatCount, treatIndex),
                     treatCounts[k]);
}

void Pack::EatTreat(const glm::vec3& position) {
  sim.vitals.GainHunger();
  // Ends the gain begun above after one second.
  sim.Invoke("StopGainingHunger", 1.0f);
  sim.experience.GainExperience(150, "");
  sim.buffs.ActivateHowlBuff();
  sim.prey.PlayWaterExplosion(position);
}

bool Pack::HasAnyMember() const {
  for (size_t s = 0; s < sim.family.members.size(); ++s) {
    if (sim.family.members[s].mateAnimal) return true;
  }
  return false;
}

void Pack::PackHowl() {
  // A call within half a second of the last howl, or with no members, stops here before any energy
  // is spent.
  if (!canPackHowl || !HasAnyMember()) return;
  canPackHowl = false;
  sim.Invoke("CanPackHowlAgain", 0.5f);
  sim.vitals.LoseEnergy();
  sim.Invoke("StopLosingEnergy", 0.5f);
  // Unlike the attack, this doesn't check whether a member lives or follows.
  for (size_t s = 0; s < sim.family.members.size(); ++s) {
    platform::GameObject* member = sim.family.members[s].mateAnimal.Get();
    if (auto* controller = member ? member->GetComponent<MateBehaviorController>() : nullptr)
      controller->Howl();
  }
}

void Pack::AddMethods(core::ModuleMethods<Pack>& m) {
  // The name must match the string PackHowl passes to Invoke; otherwise canPackHowl would stay
  // false after the first howl.
  m.Add("CanPackHowlAgain", &Pack::CanPackHowlAgain);
  m.Add("HaveMateHold", &Pack::HaveMateHold);
  m.Add("MateDropPrey", &Pack::MateDropPrey);
}

}  // namespace tw::family
