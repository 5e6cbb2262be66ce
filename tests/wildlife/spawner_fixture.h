#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "wildlife/dinosaurs.h"
#include "wildlife/pools.h"
#include "wildlife/proximity_enemy_spawner.h"
#include "wildlife/wild_animal_fixture.h"

namespace tw::test {

// A started game with real physics, the player's "SpawnEnabler" volume, fish pools whose
// templates ("Kind0".."Kind3") build test animals, and spawn points made on request.
class SpawnerFixture : public WildAnimalFixture {
 protected:
  using Spawner = wildlife::ProximityEnemySpawner;

  void SetUp() override;
  // A fish spawner with a trigger volume, producing the given kinds and no extras.
  Spawner& MakeSpawner(const std::string& name, const glm::vec3& position, std::vector<int> kinds);
  wildlife::Dinosaurs& Pool(int kind) { return sim->pools.humanEnemiesList[static_cast<size_t>(kind)]; }
  // Every animal that appears in the pools' waiting lists, counted per appearance.
  int TimesPooled(const platform::GameObject* go) const;
  // Moves the player and lets physics report the volumes it enters or leaves.
  void MovePlayer(const glm::vec3& position) { PlacePlayer(position); }

  std::vector<platform::GameObject*> made;  // every animal the pools created, in order
  platform::GameObject* enabler = nullptr;
};

}  // namespace tw::test
