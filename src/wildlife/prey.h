#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/sim_module.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
}  // namespace tw::platform

namespace tw::wildlife {

// Prey sources: fish schools, krill clouds and carcasses.
class Prey : public core::SimModule {
 public:
  static void Describe(platform::FieldList<Prey>& fields);
  explicit Prey(core::SimManager& manager) : SimModule(manager) {}

  std::vector<platform::Ref<platform::GameObject>> carcassObjects;
  std::vector<platform::Ref<platform::GameObject>> krillCloudObjects;
  std::vector<platform::Ref<platform::GameObject>> fishSchoolObject;

  // A carcass from the pool that is not in use, or none.
  platform::GameObject* FindAvailableCarcass();

  // Kills and their effects; filled in with the kill and meal handling.
  void KilledEnemy(int /*expAmount*/, platform::GameObject* /*enemyObj*/, const std::string& /*enemyName*/,
                   int /*enemyIndex*/, const std::string& /*enemyType*/) {}
  // Meals: hunger rises for a while and experience is gained.
  void EatEnemy(platform::GameObject* enemyObject, bool removeEnemy);
  void EatFish(const glm::vec3& fishPos);
  void EatGrass();
  void EatCrop();
  void PlayWaterExplosion(const glm::vec3& /*fishPos*/) {}
  bool IsBloodOn() const { return bloodOn; }
  bool bloodOn = true;
  void StartBattleMusic(int /*enemyIndex*/) {}
  void EndBattleMusic() {}
  void PlayStunnedEffect(platform::GameObject* /*at*/) {}
  void PlayBloodEffect(platform::GameObject* /*at*/) {}
  void PlayDeathEffect(const glm::vec3& /*position*/) {}
};

}  // namespace tw::wildlife
