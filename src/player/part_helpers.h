#pragma once

#include "core/sim_manager.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "wildlife/enemy_aggressive_script.h"

// Small helpers the player's parts share.
namespace tw::player::parts {

inline core::SimManager* Sim() { return core::SimManager::instance; }

inline void SetActive(const platform::Ref<platform::GameObject>& o, bool active) {
  if (platform::GameObject* g = o.Get()) g->SetActive(active);
}

template <class C>
void SetColliderEnabled(const platform::Ref<C>& c, bool enabled) {
  if (C* collider = c.Get()) collider->SetEnabled(enabled);
}

// The fight behaviour of a wild animal, or none.
inline wildlife::EnemyAggressiveScript* FightOf(platform::GameObject* o) {
  return o ? o->GetComponent<wildlife::EnemyAggressiveScript>() : nullptr;
}

}  // namespace tw::player::parts
