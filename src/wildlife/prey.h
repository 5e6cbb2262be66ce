#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/sim_module.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class ParticleSystem;
}  // namespace tw::platform

namespace tw::wildlife {

class FishScript;

// Prey sources (fish schools, krill clouds, carcasses) and what kills and meals give.
class Prey : public core::SimModule {
 public:
  using ObjectList = std::vector<platform::Ref<platform::GameObject>>;

  static void Describe(platform::FieldList<Prey>& fields);
  explicit Prey(core::SimManager& manager) : SimModule(manager) {}

  std::string carcassPrefab;
  ObjectList carcassObjects;
  std::string krillCloudPrefab;
  ObjectList krillCloudObjects;
  std::vector<std::string> fishSchoolPrefabs;
  ObjectList fishSchoolObject;
  platform::Ref<platform::ParticleSystem> fishEastExplosion;
  platform::Ref<platform::ParticleSystem> enemyDeathParticleSystem;
  platform::Ref<platform::ParticleSystem> enemyBloodParticleSystem;
  platform::Ref<platform::ParticleSystem> underwaterBloodParticleSystem;
  platform::Ref<platform::ParticleSystem> enemyStunParticleSystem;
  bool isBloodOn = true;

  // The first inactive object of a list, else a new copy of the template appended to it.
  platform::GameObject* FindAvailableCarcass(ObjectList& carcasses);
  platform::GameObject* FindAvailableKrillCloud(ObjectList& krillObjects);
  platform::GameObject* FindAvailableFishSchool(ObjectList& elementObjects, int fishSchoolType);
  platform::GameObject* FindAvailableCarcass() { return FindAvailableCarcass(carcassObjects); }
  platform::GameObject* GetCarcass() { return FindAvailableCarcass(carcassObjects); }
  // A reused cloud comes back full, with its particles and its collider.
  platform::GameObject* GetKrillCloud();
  platform::GameObject* GetFishSchool();

  // Which spawner placed a prey source; a spawner switches off only what it still holds.
  void Claim(platform::GameObject& source, const platform::Component* spawner);
  bool IsClaimedBy(const platform::GameObject& source, const platform::Component* spawner) const;

  void KilledEnemy(int experienceToGain, platform::GameObject* enemyObject, const std::string& enemyName,
                   int enemyIndex, const std::string& enemyType);
  void EatEnemy(platform::GameObject* enemyObject, bool removeEnemy);
  void EatFish(const glm::vec3& fishPos);
  void EatSnackAnimal(const std::string& enemyName);
  void EatingKrill(bool isEatingKrill);
  void KrillFinished();
  void EatGrass();
  void EatCrop();
  void ScareCritter();

  void PlayWaterExplosion(const glm::vec3& fishPos);
  void PlayDeathParticleEffect(const glm::vec3& positionToPlay);
  void PlayBloodParticleEffect(const glm::vec3& positionToPlay);
  void PlayStunnedParticleEffect(const glm::vec3& positionToPlay);

  // What the wild animals call.
  bool IsBloodOn() const { return isBloodOn; }
  void StartBattleMusic(int enemyIndex);
  void EndBattleMusic();
  void PlayStunnedEffect(platform::GameObject* at);
  void PlayBloodEffect(platform::GameObject* at);
  void PlayDeathEffect(const glm::vec3& position) { PlayDeathParticleEffect(position); }

 private:
  platform::GameObject* FirstFree(ObjectList& list, const std::string& prefab);
  // "AnimalsKilled" of this slot and kind, plus one.
  void CountKill();
  // Every family member's quest giver hears of a kill or a meal.
  void ReportToQuestGivers(int enemyIndex, const std::string& enemyType);
  static void PlayAt(platform::ParticleSystem* system, const glm::vec3& position);
  // An effect the scene data left unset is built in code on first need.
  platform::ParticleSystem* Effect(platform::Ref<platform::ParticleSystem>& slot, const char* name);

  struct ClaimRecord {
    platform::Ref<platform::GameObject> source;
    platform::Ref<platform::Component> spawner;
  };
  std::vector<ClaimRecord> claims_;
  std::vector<FishScript*> schoolFish_;  // GetFishSchool's list, kept for its room
};

}  // namespace tw::wildlife
