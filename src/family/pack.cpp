/*
 * Passes attack and stop orders to the family. Both go through one helper that walks the slots and
 * hands over each qualifying member's controller, so the same test decides who receives either
 * order.
 */
#include "family/pack.h"

#include "core/sim_manager.h"
#include "family/mate_behavior_controller.h"
#include "platform/data/field_list.h"
#include "platform/ui/ui_label.h"

namespace tw::family {

void Pack::Describe(platform::FieldList<Pack>& f) { f.Add("treatCountLabels", &Pack::treatCountLabels); }

namespace {

// Each member that exists, lives and follows.
template <class F>
void ForEachFollowingMember(core::SimManager& sim, F&& f) {
  for (size_t s = 0; s < 5; ++s) {
    platform::GameObject* member = sim.family.mateAnimals[s].Get();
    if (!member || !sim.family.mateAliveStatus[s]) continue;
    auto* controller = member->GetComponent<MateBehaviorController>();
    // The controller's own flag decides here, not mateIsFollowing in Family.
    if (controller && controller->isFollowing) f(*controller);
  }
}

}  // namespace

void Pack::PackAttack(platform::GameObject* newTarget, bool forceTargetChange) {
  // With pack index 0 any level may attack; otherwise level 5 is the first that may. A refused
  // attack leaves the surround ring as it is.
  if (sim.saves.curPackIndex != 0 && sim.experience.curLevel < 5) return;
  // An attack ends any surround ring.
  if (platform::GameObject* holder = sim.targeting.surroundHolder.Get()) holder->SetActive(false);
  ForEachFollowingMember(sim,
                         [&](MateBehaviorController& m) { m.StartFighting(newTarget, forceTargetChange); });
}

void Pack::StopPackAttack() {
  ForEachFollowingMember(sim, [](MateBehaviorController& m) { m.StopFighting(); });
}

}  // namespace tw::family
