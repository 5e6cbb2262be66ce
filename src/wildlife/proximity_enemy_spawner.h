#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/raycast_hit.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class Animation;
class ParticleSystem;
}  // namespace tw::platform

namespace tw::wildlife {

class TresureChestScript;
class RoomGateScript;

// A spawn point: while the player's "SpawnEnabler" volume is near, it holds a group taken from
// the pools (and perhaps a carcass, a fish school and a krill cloud); a boss spawner instead
// runs a boss room with its chest and gate.
class ProximityEnemySpawner : public platform::Component {
 public:
  enum class SpawnerType { animal = 0, fish = 1 };
  using ObjectList = std::vector<platform::Ref<platform::GameObject>>;

  static void Describe(platform::FieldList<ProximityEnemySpawner>& fields);
  std::string_view TypeName() const override { return "ProximityEnemySpawner"; }
  const platform::MethodTable& Methods() const override;

  platform::Transform* myTransform = nullptr;
  bool isActive = false;
  ObjectList myDinos;
  SpawnerType mySpawnType = SpawnerType::animal;
  std::vector<int> spawnableAnimalIndexes;
  bool canForceSpawnMainAnimal = true;
  std::string bossPrefab;
  int numOfBosses = 1;
  ObjectList myBoss;
  bool spawnBoss = false;
  ObjectList bossSpawnPoints;
  platform::Ref<TresureChestScript> bossTreasureChest;
  platform::Ref<RoomGateScript> bossGateScript;
  platform::Ref<platform::ParticleSystem> spawnParticles;
  platform::Ref<platform::Animation> bossPreBody;
  std::string bossFormAnim;
  std::string bossDestroyAnim;
  platform::Ref<platform::GameObject> myEgg;
  bool spawnEgg = true;
  platform::Ref<platform::GameObject> myfishSchool;
  bool spawnFishSchool = true;
  platform::Ref<platform::GameObject> myKrill;
  bool spawnKrill = true;
  float horizontalSpawnDistance = 5.0f;
  platform::RaycastHit hit;
  float rayLength = 25.0f;
  int rayLayerMask = -1;
  platform::Ref<platform::GameObject> tweenHolder;
  // The room's platforms; switched on for the fight and off when the boss gives up.
  ObjectList fallingPlatforms;

  void ActivateSpawner();
  void BeginDeactivation();
  void DeactivateSpawner();
  virtual void BossActivated();
  void ActivateAllBosses();
  void ActivateFallingPlatforms();
  virtual void BossDeactivated();
  // With more than one boss, false while any is alive; with one, true without looking at it.
  virtual bool CheckIfAllBosssesDead();

  void Awake() override;
  void OnDisable() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

 private:
  void PlaceBosses();
  void PlaceGroup();
  void PlaceExtras();
  bool AnyActive() const;
  void ReturnGroup();
  void StandDownBosses();
  void ReleaseExtras();
  // Deactivates a prey source only while this spawner still holds it.
  void ReleaseExtra(platform::Ref<platform::GameObject>& extra);
  void ShowPreBody(const std::string& clip);
};

constexpr auto EnumNames(ProximityEnemySpawner::SpawnerType) {
  using S = ProximityEnemySpawner::SpawnerType;
  return std::array{std::pair{"animal", S::animal}, std::pair{"fish", S::fish}};
}

}  // namespace tw::wildlife
