#include "wildlife/pools.h"

#include <algorithm>

#include "core/sim_manager.h"
#include "platform/data/field_list.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween_system.h"
#include "wildlife/enemy_aggressive_script.h"
#include "wildlife/enemy_behavior_controller.h"

namespace tw::wildlife {

void Pools::Describe(platform::FieldList<Pools>& f) {
  f.Add("allHUDElements", &Pools::allHUDElements);
  f.Add("healthPanelCount", &Pools::healthPanelCount).Range(0, 64);
  f.Add("healthPanelEatSprites", &Pools::healthPanelEatSprites).Range(0, 16);
}

platform::Routine Pools::SetSpawnPointsActive(bool /*shouldActivate*/) { co_return; }

HUDFollowElements* Pools::GetFreeHealthPanel() {
  if (allHUDElements.empty() && !panelsBuilt_) {
    panelsBuilt_ = true;
    for (int i = 0; i < healthPanelCount; ++i) {
      allHUDElements.push_back(HUDFollowElements::Build(sim.scene, i, healthPanelEatSprites));
    }
  }
  for (HUDFollowElements& e : allHUDElements) {
    if (e.IsFree()) return &e;
  }
  return nullptr;
}

void Pools::ReturnDinosaur(platform::GameObject* go) {
  if (!go) return;
  if (auto* c = go->GetComponent<EnemyBehaviorController>()) c->TurnOffAllBehaviors();
  // A carcass handed back keeps no panel over it.
  if (auto* a = go->GetComponent<EnemyAggressiveScript>()) a->LoseHealthPanel();
  platform::TweenSystem::Of(go->scene).CancelAll(*go);
  std::vector<platform::Collider*> colliders;
  go->GetComponents(colliders);
  for (platform::Collider* col : colliders) {
    if (!col->isTrigger) col->SetEnabled(true);
  }
  go->SetActive(false);
  std::erase_if(allEnemiesList, [go](const auto& r) { return r.Get() == go || !r; });
}

}  // namespace tw::wildlife
