#include "wildlife/prey.h"

#include "core/sim_manager.h"
#include "platform/data/field_list.h"

namespace tw::wildlife {

platform::GameObject* Prey::FindAvailableCarcass() {
  for (auto& c : carcassObjects) {
    if (platform::GameObject* o = c.Get(); o && !o->ActiveSelf()) return o;
  }
  return nullptr;
}

void Prey::EatEnemy(platform::GameObject* /*enemyObject*/, bool /*removeEnemy*/) {
  sim.vitals.GainHunger();
  sim.experience.GainExperience(150, "");
  sim.Invoke("StopGainingHunger", 1.5f);
}

void Prey::EatFish(const glm::vec3& /*fishPos*/) {
  sim.vitals.GainHunger();
  sim.experience.GainExperience(50, "");
  sim.Invoke("StopGainingHunger", 0.5f);
}

void Prey::EatGrass() {
  sim.vitals.GainHunger();
  const int level = sim.curPlayer ? sim.curPlayer->curLevel : 1;
  sim.experience.GainExperience(static_cast<int>((static_cast<float>(level - 1) / 100.0f + 1.0f) * 100.0f),
                                "");
  sim.Invoke("StopGainingHunger", 0.5f);
}

void Prey::EatCrop() {
  sim.vitals.GainHunger();
  sim.experience.GainExperience(100, "");
  sim.Invoke("StopGainingHunger", 0.5f);
}

void Prey::Describe(platform::FieldList<Prey>& f) {
  f.Add("carcassObjects", &Prey::carcassObjects);
  f.Add("krillCloudObjects", &Prey::krillCloudObjects);
  f.Add("fishSchoolObject", &Prey::fishSchoolObject);
}

}  // namespace tw::wildlife
