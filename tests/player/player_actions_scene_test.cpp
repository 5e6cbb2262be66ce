#include <gtest/gtest.h>

#include <memory>

#include "core/sim_manager.h"
#include "core/vitals.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/scene/scene.h"
#include "player/player_controller.h"
#include "progression/experience.h"
#include "scene/game_scene.h"
#include "support/default_sea_test.h"
#include "wildlife/enemy_aggressive_script.h"

namespace tw::player {
namespace {

// The default scene: the player's mouth and eat sphere are its detectors.
class PlayerActionsSceneTest : public test::DefaultSeaTest {
 protected:
  void SetUp() override { StartDefaultSea(7); }

  glm::vec3 Mouth() const { return player->Looks().mouthCollider->transform.Position(); }
};

TEST_F(PlayerActionsSceneTest, PlayerBitesAnAnimalToDeathAndEatsItsCarcassBiteByBite) {
  platform::GameObject* animal = sim->InstantiateTemplate("WildBarracuda", Mouth(), glm::quat(1, 0, 0, 0));
  ASSERT_NE(animal, nullptr);
  auto* fight = animal->GetComponent<wildlife::EnemyAggressiveScript>();
  ASSERT_NE(fight, nullptr);
  animal->SetActive(true);
  fight->UpdateStatsForLevel(1);

  // Bite until it dies, holding the animal in front of the mouth.
  for (int bite = 0; bite < 200 && !fight->dead; ++bite) {
    sim->vitals.energyAmount = 1.0f;
    sim->vitals.curHealth = sim->vitals.maxHealth;
    animal->transform.SetPosition(Mouth());
    player->Attack();
    scene->RunSeconds(0.7f);
  }
  ASSERT_TRUE(fight->dead);
  ASSERT_GT(fight->eatenLevel, 0);

  // The carcass comes to rest in the eat sphere (as on the sea floor): it can be eaten.
  if (auto* rb = animal->GetComponent<platform::Rigidbody>()) rb->isKinematic = true;
  animal->transform.SetPosition(Mouth() + glm::vec3(0, 0, 30));
  scene->RunFixedSteps(2);
  animal->transform.SetPosition(player->transform.Position());
  scene->RunFixedSteps(2);
  ASSERT_EQ(player->Feeding().curObjectToEat.Get(), animal);

  const int bitesBefore = fight->eatenLevel;
  const int xp = sim->experience.curExperience;
  sim->vitals.hungerAmount = 0.3f;
  player->StartEating();
  ASSERT_TRUE(player->Feeding().isEating);
  scene->RunFixedSteps(101);
  EXPECT_EQ(fight->eatenLevel, bitesBefore - 1);
  EXPECT_GE(sim->experience.curExperience - xp, 150);
  EXPECT_TRUE(sim->vitals.gainHunger);
  scene->RunFixedSteps(20);
  EXPECT_GT(sim->vitals.hungerAmount, 0.3f);
}

}  // namespace
}  // namespace tw::player
