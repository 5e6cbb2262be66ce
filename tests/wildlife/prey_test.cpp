/*
 * Follows prey from being handed out, through being eaten, to being ready for use again: krill
 * clouds, killed animals and their carcasses, fish schools and carcass pieces. The tests put
 * objects into the prey manager or draw them from the pools, feed on them, and then read
 * experience, hunger and the saved kill count. Timed effects need the scene to run, so checks
 * before and after a RunSeconds call look at different stages. Several tests finish by taking the
 * same object again and checking that nothing of the last meal remains.
 */
#include <gtest/gtest.h>

#include "core/save_keys.h"
#include "core/save_slots.h"
#include "core/vitals.h"
#include "family/pack.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/particle_system.h"
#include "platform/scene/scene.h"
#include "player/player_controller.h"
#include "progression/achievements.h"
#include "progression/experience.h"
#include "wildlife/carcass_piece.h"
#include "wildlife/carcass_script.h"
#include "wildlife/enemy_aggressive_script.h"
#include "wildlife/fish_script.h"
#include "wildlife/krill_script.h"
#include "wildlife/pools.h"
#include "wildlife/prey.h"
#include "wildlife/spawner_fixture.h"

namespace tw::test {
namespace {

// Adds a krill cloud builder and a reader for the kill count to the spawner setup. The count is
// read from the stored preferences for the current slot and animal, so the tests see what was
// saved, not a value held in memory.
class PreyTest : public SpawnerFixture {
 protected:
  // A krill cloud the player can swim into, from the manager's template.
  platform::GameObject& MakeCloud() {
    // Starts switched off, so a test can ask the manager for it and place it before anything
    // happens inside it.
    platform::GameObject& o = scene->CreateObject("Krill", nullptr, false);
    auto& volume = o.AddComponent<platform::SphereCollider>();
    volume.radius = 4.0f;
    volume.isTrigger = true;
    o.AddComponent<wildlife::KrillScript>();
    sim->prey.krillCloudObjects.push_back(o);
    return o;
  }
  int Killed() {
    return prefs.GetInt(core::keys::SlotKind(sim->saves.savedGameIndex, sim->saves.curAnimalIndex,
                                             core::keys::kAnimalsKilled));
  }
};

// The amount goes from 1 to nothing between step 500 and step 501, so one step takes just about
// 1/500, or 0.002. Fixed steps are used because a count in seconds could not pin the end to one
// step.
TEST_F(PreyTest, FullCloudRunsOutOnTheFiveHundredAndFirstStepAndComesBackFull) {
  platform::GameObject& cloud = MakeCloud();
  cloud.transform.SetPosition(glm::vec3(0, -10, 100));
  ASSERT_EQ(sim->prey.GetKrillCloud(), &cloud);
  cloud.SetActive(true);
  auto* krill = cloud.GetComponent<wildlife::KrillScript>();
  scene->RunFixedSteps(1);
  player->transform.SetPosition(glm::vec3(0, -10, 100));
  scene->RunFixedSteps(1);  // the entry is reported after this step's feeding
  ASSERT_TRUE(krill->isKrillBeingEaten);
  // Feeding lowers the modifier to 0.4, and it has to be back at 1 once the cloud is empty, or the
  // effect would outlast the meal.
  EXPECT_FLOAT_EQ(sim->vitals.krillModifier, 0.4f);
  EXPECT_TRUE(sim->vitals.gainHunger);
  const int xp = sim->experience.curExperience;
  scene->RunFixedSteps(500);
  EXPECT_GT(krill->krillAmount, 0.0f);  // 500 steps of feeding leave a crumb
  scene->RunFixedSteps(1);
  EXPECT_LE(krill->krillAmount, 0.0f);  // the 501st
  EXPECT_FALSE(krill->isKrillBeingEaten);
  EXPECT_FLOAT_EQ(sim->vitals.krillModifier, 1.0f);
  EXPECT_EQ(sim->experience.curExperience - xp, 150);
  // The empty cloud is not switched off at once; it must be gone after about two seconds.
  scene->RunSeconds(2.1f);
  EXPECT_FALSE(cloud.ActiveSelf());

  // Handed out again it is full, with its volume on and its particles flowing.
  MovePlayer(glm::vec3(0, -10, -200));
  // The player is now 300 units from the cloud, so no feeding starts when it is switched on and
  // the amount can be compared with exactly 1.
  ASSERT_EQ(sim->prey.GetKrillCloud(), &cloud);
  cloud.SetActive(true);
  EXPECT_FLOAT_EQ(krill->krillAmount, 1.0f);
  EXPECT_TRUE(krill->myCollider->IsEnabled());
  EXPECT_FLOAT_EQ(krill->krillParticles->emissionRate, 100.0f);
}

TEST_F(PreyTest, KillThenCarcassBitesGiveExperienceAndTheEatenCarcassSinksBackOnce) {
  Pool(0).minToSpawn = Pool(0).maxToSpawn = 1;
  auto group = sim->pools.GetHumanEnemy({0}, false);
  ASSERT_EQ(group.size(), 1u);
  platform::GameObject* animal = group[0].Get();
  animal->transform.SetPosition(glm::vec3(0, -10, -195));
  auto* fight = animal->GetComponent<wildlife::EnemyAggressiveScript>();
  // A fixed reward keeps the share of the kill apart from that of the bites in the sums below.
  fight->myExperience = 70;
  const int xp = sim->experience.curExperience;
  fight->Killed(true);
  EXPECT_EQ(sim->experience.curExperience - xp, 70);
  EXPECT_EQ(Killed(), 1);
  // A killed animal leaves the list of living enemies at once, although its object stays out as a
  // carcass until it has sunk.
  EXPECT_TRUE(sim->pools.allEnemiesList.empty());
  // Bites: each gives 150 and hunger for 1.5 s.
  for (int bite = 0; bite < fight->maxEatLevel; ++bite) {
    // A bite takes two calls: EatEnemy gives the reward and LoseEatLevel uses up the carcass.
    // After maxEatLevel rounds nothing is left to eat, which starts the sinking.
    sim->prey.EatEnemy(animal, false);
    fight->LoseEatLevel();
  }
  EXPECT_EQ(sim->experience.curExperience - xp, 70 + 150 * fight->maxEatLevel);
  EXPECT_TRUE(sim->vitals.gainHunger);
  // The bites all land at the same moment, so with more than one of them hunger ends by 1.6 s only
  // if their times do not add up.
  scene->RunSeconds(1.6f);
  EXPECT_FALSE(sim->vitals.gainHunger);
  scene->RunSeconds(3.0f);
  EXPECT_FALSE(animal->ActiveSelf());
  EXPECT_EQ(TimesPooled(animal), 1);
  sim->prey.EatEnemy(animal, true);  // a late caller hands back nothing twice
  EXPECT_EQ(TimesPooled(animal), 1);
}

TEST_F(PreyTest, KillsAndMealsReachTheKillAchievementsAndEachKillEarnsATreat) {
  auto& list = sim->achievements.gameAchievements;
  list.resize(5);
  // Each achievement pays a different amount, from 1000 to 5000, so the experience gained shows
  // which one was completed; index 1 pays 2000.
  for (size_t i = 0; i < list.size(); ++i) list[i].experienceGain = 1000 * static_cast<int>(i + 1);
  // Starting at 23 saved kills puts the next three at 24, 25 and 26: just below the goal, on it
  // and past it.
  prefs.SetInt(core::keys::SlotKind(0, 0, core::keys::kAnimalsKilled), 23);
  Pool(0).minToSpawn = Pool(0).maxToSpawn = 1;
  // Summed over the three kinds, so it does not matter which kind of treat a kill earns.
  auto treats = [this] {
    return sim->pack.treatCounts[0] + sim->pack.treatCounts[1] + sim->pack.treatCounts[2];
  };
  auto kill = [this] {
    platform::GameObject* a = sim->pools.GetHumanEnemy({0}, false)[0].Get();
    a->GetComponent<wildlife::EnemyAggressiveScript>()->Killed(true);
  };
  kill();  // the 24th
  EXPECT_EQ(treats(), 1);
  EXPECT_FALSE(list[1].isCompleted);
  int64_t gained = 0;
  // Attached after the first kill, so that kill's experience stays out of the sum. The total is
  // checked before the last kill adds its own.
  sim->events.gainedExperience = [&gained](int amount) { gained += amount; };
  sim->prey.EatFish(glm::vec3(0, -10, 0));  // the 25th: a fish counts too, and earns no treat
  EXPECT_EQ(Killed(), 25);
  EXPECT_TRUE(list[1].isCompleted);
  EXPECT_TRUE(prefs.HasKey(core::keys::SlotKindIndexed(0, 0, core::keys::kAchievement, 1)));
  EXPECT_EQ(treats(), 1);
  EXPECT_EQ(gained, 50 + 2000);  // the fish and the achievement
  kill();                        // the 26th: nothing more
  EXPECT_EQ(treats(), 2);
  for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].isCompleted, i == 1) << i;
}

TEST_F(PreyTest, SchoolIsEatenFishByFishAndComesBackWhole) {
  platform::GameObject& school = scene->CreateObject("School", nullptr, false);
  // Three waypoints 20 units apart along x. They are children of the school, like the fish, so the
  // whole track moves when the school is placed.
  std::vector<platform::Ref<platform::GameObject>> track;
  for (int w = 0; w < 3; ++w) {
    auto& p = scene->CreateObject("W" + std::to_string(w), &school.transform);
    p.transform.SetLocalPosition(glm::vec3(20.0f * w, 0, 0));
    track.push_back(p);
  }
  std::vector<wildlife::FishScript*> fish;
  for (int i = 0; i < 4; ++i) {
    auto& f = scene->CreateObject("Fish" + std::to_string(i), &school.transform);
    f.tag = "Fish";
    f.transform.SetLocalPosition(glm::vec3(0, 0, static_cast<float>(i)));
    auto& s = f.AddComponent<wildlife::FishScript>();
    s.fullTrack = track;
    fish.push_back(&s);
  }
  sim->prey.fishSchoolObject.push_back(school);
  ASSERT_EQ(sim->prey.GetFishSchool(), &school);
  school.transform.SetPosition(glm::vec3(0, -10, 300));
  school.SetActive(true);
  scene->RunSeconds(3.0f);
  EXPECT_GT(fish[0]->transform.Position().x, 1.0f);  // swimming its track
  const int xp = sim->experience.curExperience;
  for (auto* f : fish) {
    // EatFish is given only a position and does not hide the fish, so the test switches it off
    // itself, as the eater would.
    sim->prey.EatFish(f->transform.Position());
    f->gameObject.SetActive(false);  // the eater's part
  }
  // Four fish at 50 each.
  EXPECT_EQ(sim->experience.curExperience - xp, 200);
  EXPECT_EQ(Killed(), 4);
  scene->RunSeconds(0.6f);
  EXPECT_FALSE(sim->vitals.gainHunger);
  school.SetActive(false);
  ASSERT_EQ(sim->prey.GetFishSchool(), &school);
  // The school itself is still off here. ActiveSelf reads the fish's own flag, so it shows that
  // the eaten ones are restored before the school is switched on.
  for (auto* f : fish) EXPECT_TRUE(f->gameObject.ActiveSelf());

  // An empty track or an empty school does nothing.
  fish[0]->fullTrack.clear();
  fish[0]->GetTrack();
  school.SetActive(true);
  scene->RunFixedSteps(5);
  // With no waypoints to choose from, GetTrack and the steps after it must leave the target null.
  EXPECT_EQ(fish[0]->myTrack_Waypoint.Get(), nullptr);
}

TEST_F(PreyTest, CarcassPiecesComeBackWhenPlacedAgain) {
  platform::GameObject& carcass = scene->CreateObject("RealCarcass", nullptr, false);
  auto& script = carcass.AddComponent<wildlife::CarcassScript>();
  std::vector<wildlife::CarcassPiece*> pieces;
  for (int i = 0; i < 3; ++i) {
    auto& p = scene->CreateObject("Piece", &carcass.transform);
    p.transform.SetLocalPosition(glm::vec3(static_cast<float>(i), 0, 0));
    auto& piece = p.AddComponent<wildlife::CarcassPiece>();
    // The link goes both ways: a piece tells its carcass that it was eaten, and the carcass knows
    // its parts so that it can restore them.
    piece.myCarcass = script;
    script.myParts.push_back(p);
    pieces.push_back(&piece);
  }
  carcass.SetActive(true);
  // Moved after the carcass was first switched on, and expected back at (1, 0, 0), so the home
  // position has to be known by now. Piece 0 is left alone and must simply stay as it is.
  pieces[1]->transform.SetLocalPosition(glm::vec3(9, 9, 9));
  pieces[1]->Eaten();
  pieces[2]->Eaten();
  EXPECT_EQ(script.partsEaten, 2);
  EXPECT_FALSE(pieces[2]->gameObject.ActiveSelf());
  // Off and on again is what a carcass goes through when it is placed anew, and it resets the
  // count and the pieces.
  carcass.SetActive(false);
  carcass.SetActive(true);
  EXPECT_EQ(script.partsEaten, 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(pieces[static_cast<size_t>(i)]->gameObject.ActiveSelf());
    EXPECT_EQ(pieces[static_cast<size_t>(i)]->transform.LocalPosition(),
              glm::vec3(static_cast<float>(i), 0, 0));
  }
}

}  // namespace
}  // namespace tw::test
