/*
 * Builds the world the pool, prey and spawner tests share: a trigger volume carried by the player,
 * four small pools, and a creation hook that makes test animals in place of real templates. It
 * also makes plain spawners and counts how often an animal waits in the pools.
 */
#include "wildlife/spawner_fixture.h"

#include "platform/physics/sphere_collider.h"
#include "platform/scene/scene.h"
#include "player/player_controller.h"
#include "wildlife/pools.h"

namespace tw::test {

void SpawnerFixture::SetUp() {
  WildAnimalFixture::SetUp();
  // A child of the player, so moving the player moves the volume into and out of spawners.
  enabler = &scene->CreateObject("SpawnEnabler", &player->transform);
  enabler->tag = "SpawnEnabler";
  auto& volume = enabler->AddComponent<platform::SphereCollider>();
  volume.radius = 40.0f;
  volume.isTrigger = true;
  for (int k = 0; k < 4; ++k) {
    wildlife::Dinosaurs pool;
    pool.dinoPrefab = "Kind" + std::to_string(k);
    pool.minToSpawn = 3;
    pool.maxToSpawn = 3;
    pool.amountToPool = 5;
    sim->pools.humanEnemiesList.push_back(pool);
  }
  sim->instantiate = [this](const std::string& name, const glm::vec3& position, const glm::quat&) {
    if (name.rfind("Kind", 0) != 0) return static_cast<platform::GameObject*>(nullptr);
    // The digits after "Kind" are the kind's index: "Kind2" gives 2, the same as its place in the
    // pool list.
    const int kind = std::stoi(name.substr(4));
    Animal a = Make(name, Behave::Neutral, position, kind, Kind::fish);
    made.push_back(a.object);
    return a.object;
  };
}

SpawnerFixture::Spawner& SpawnerFixture::MakeSpawner(const std::string& name, const glm::vec3& position,
                                                     std::vector<int> kinds) {
  platform::GameObject& o = scene->CreateObject(name);
  o.transform.SetPosition(position);
  auto& volume = o.AddComponent<platform::SphereCollider>();
  volume.radius = 10.0f;
  volume.isTrigger = true;
  auto& s = o.AddComponent<Spawner>();
  s.mySpawnType = Spawner::SpawnerType::fish;
  s.spawnableAnimalIndexes = std::move(kinds);
  s.canForceSpawnMainAnimal = false;
  s.spawnEgg = false;
  s.spawnFishSchool = false;
  s.spawnKrill = false;
  return s;
}

int SpawnerFixture::TimesPooled(const platform::GameObject* go) const {
  int n = 0;
  for (const auto& pool : sim->pools.humanEnemiesList) {
    // The comparison adds 1 per match, so an animal that is listed twice counts as 2 instead of
    // simply being found.
    for (const auto& r : pool.pooledDinos) n += r.Get() == go;
  }
  return n;
}

}  // namespace tw::test
