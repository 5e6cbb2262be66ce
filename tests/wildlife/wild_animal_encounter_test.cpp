#include <gtest/gtest.h>

#include <vector>

#include "core/vitals.h"
#include "platform/scene/scene.h"
#include "player/player_controller.h"
#include "wildlife/targeting.h"
#include "wildlife/wild_animal_fixture.h"

namespace tw::test {
namespace {

using B = WildAnimalFixture::Behave;

// Groups handed out near the player, left to run: the whole path from a perimeter breach to
// the player's health, and a group's flight.
class WildAnimalEncounterTest : public WildAnimalFixture {
 protected:
  std::vector<Animal> Group(const std::string& name, B behave, const glm::vec3& centre, int count) {
    std::vector<Animal> g;
    std::vector<platform::Ref<platform::GameObject>> pack;
    for (int i = 0; i < count; ++i) {
      g.push_back(Make(name + std::to_string(i), behave, centre + glm::vec3(3.0f * i, 0, 0), 30 + i));
      pack.emplace_back(g.back().object);
    }
    // A second loop is needed because the pack list must be complete first; in the loop above, the
    // first animal would be given a pack of one.
    for (Animal& a : g) {
      a.controller->SetInitialParameters(a.object->transform.Position(), pack);
      HandOut(a);
    }
    return g;
  }
};

TEST_F(WildAnimalEncounterTest, AggressiveGroupAttacksThePlayer) {
  player->Combat().dodgeChanceModifier = 0.0f;
  auto group = Group("Barracuda", B::Aggressive, glm::vec3(-3, -10, 20), 3);
  const int health = sim->vitals.curHealth;
  PlacePlayer(glm::vec3(0, -10, 12));
  for (const Animal& a : group) EXPECT_EQ(a.Mode(), "fight");
  scene->RunSeconds(8.0f);
  EXPECT_LT(sim->vitals.curHealth, health);
  for (const Animal& a : group) {
    EXPECT_LT(glm::distance(a.object->transform.Position(), player->transform.Position()), 6.0f);
  }
}

TEST_F(WildAnimalEncounterTest, EvasiveGroupFleesAndCalmsDownLater) {
  auto group = Group("Tuna", B::Evasive, glm::vec3(-3, -10, 20), 3);
  player->transform.SetRotation(glm::quat(1, 0, 0, 0));  // facing +z, away from where it came
  PlacePlayer(glm::vec3(0, -10, 12));
  for (const Animal& a : group) EXPECT_EQ(a.Mode(), "flee");
  scene->RunSeconds(5.0f);
  for (const Animal& a : group) {
    EXPECT_GT(glm::distance(a.object->transform.Position(), player->transform.Position()), 25.0f);
  }
  scene->RunSeconds(6.0f);
  for (const Animal& a : group) EXPECT_EQ(a.Mode(), "idle");
}

TEST_F(WildAnimalEncounterTest, AGroupTakingFlightLeavesAFightingMateToItsFight) {
  auto group = Group("Tuna", B::Evasive, glm::vec3(-3, -10, 20), 3);
  // The player has bitten one of them, which fights back and is the player's target.
  group[1].controller->ActivateAgressiveBehavior(true, nullptr);
  sim->targeting.curTarget = group[1].object;
  PlacePlayer(glm::vec3(0, -10, 12));
  EXPECT_EQ(group[0].Mode(), "flee");
  EXPECT_EQ(group[1].Mode(), "fight");  // only the idle mates take flight
  EXPECT_EQ(group[2].Mode(), "flee");
  EXPECT_EQ(sim->targeting.curTarget.Get(), group[1].object);
  // Its own flight, when it comes, ends the fight, and the player's hold on it with it.
  group[1].controller->Flee(true);
  EXPECT_EQ(group[1].Mode(), "flee");
  EXPECT_FALSE(sim->targeting.curTarget);
}

}  // namespace
}  // namespace tw::test
