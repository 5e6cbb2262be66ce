#include "wildlife/proximity_enemy_spawner.h"

#include "platform/data/field_list.h"
#include "wildlife/enemy_aggressive_script.h"

namespace tw::wildlife {

void ProximityEnemySpawner::Describe(platform::FieldList<ProximityEnemySpawner>& f) {
  f.Add("myBosses", &ProximityEnemySpawner::myBosses);
}

bool ProximityEnemySpawner::CheckIfAllBosssesDead() {
  if (myBosses.size() > 1) {
    for (const auto& b : myBosses) {
      if (const EnemyAggressiveScript* s = b.Get(); s && !s->dead) return false;
    }
  }
  return true;
}

}  // namespace tw::wildlife
