#pragma once

#include "core/helpers.h"
#include "platform/scene/game_object.h"
#include "wildlife/enemy_aggressive_script.h"

// Small helpers the player's parts share, beside those of all game code (core/helpers.h).
namespace tw::player::parts {

// The fight behaviour of a wild animal, or none.
inline wildlife::EnemyAggressiveScript* FightOf(platform::GameObject* o) {
  return o ? o->GetComponent<wildlife::EnemyAggressiveScript>() : nullptr;
}

}  // namespace tw::player::parts
