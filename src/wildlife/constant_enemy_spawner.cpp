/*
 * Start calls the spawn step once, and the step then does nothing but schedule itself again by
 * name after a random one to three seconds.
 */
#include "wildlife/constant_enemy_spawner.h"

#include "platform/data/field_list.h"
#include "platform/scene/scene.h"

namespace tw::wildlife {

void ConstantEnemySpawner::Describe(platform::FieldList<ConstantEnemySpawner>& f) {
  f.Add("mySpawnType", &ConstantEnemySpawner::mySpawnType);
  f.Add("maxFishToSpawn", &ConstantEnemySpawner::maxFishToSpawn).Min(0);
}

const platform::MethodTable& ConstantEnemySpawner::Methods() const {
  // Built on the first call and shared by all instances.
  static const platform::MethodTable table(
      [](platform::MethodTable& t) { t.Add("SpawnAnimals", &ConstantEnemySpawner::SpawnAnimals); });
  return table;
}

void ConstantEnemySpawner::SpawnAnimals() { Invoke("SpawnAnimals", scene.random.Range(1.0f, 3.0f)); }

}  // namespace tw::wildlife
