#pragma once

#include <array>
#include <utility>

#include "platform/scene/component.h"

namespace tw::platform {
template <class T>
class FieldList;
}  // namespace tw::platform

namespace tw::wildlife {

// A spawner kept for scene data that only keeps its step going; it places nothing.
class ConstantEnemySpawner : public platform::Component {
 public:
  enum class SpawnerType { fish = 0 };

  static void Describe(platform::FieldList<ConstantEnemySpawner>& fields);
  std::string_view TypeName() const override { return "ConstantEnemySpawner"; }
  const platform::MethodTable& Methods() const override;

  SpawnerType mySpawnType = SpawnerType::fish;
  int maxFishToSpawn = 10;

  void SpawnAnimals();
  void Start() override { SpawnAnimals(); }
};

constexpr auto EnumNames(ConstantEnemySpawner::SpawnerType) {
  return std::array{std::pair{"fish", ConstantEnemySpawner::SpawnerType::fish}};
}

}  // namespace tw::wildlife
