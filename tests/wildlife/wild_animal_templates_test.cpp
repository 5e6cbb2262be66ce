/*
 * Checks the wild-animal templates of the default scene, first as built objects and then in
 * motion. The first test instantiates each template listed in wildlife.json and inspects its
 * components, running no frames after that. The fixture further down starts the same headless
 * scene, makes sure the player has a collider, and hands out groups of three whose fighting or
 * fleeing shows once more time has run. Both let the scene run before they ask for the SimManager.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "core/sim_manager.h"
#include "core/vitals.h"
#include "platform/animation/animation.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/scene/scene.h"
#include "player/player_controller.h"
#include "scene/game_scene.h"
#include "wildlife/enemy_aggressive_script.h"
#include "wildlife/enemy_behavior_controller.h"
#include "wildlife/enemy_evasive_behavior.h"
#include "wildlife/enemy_projectile_script.h"
#include "wildlife/perimeter_detection_script.h"
#include "wildlife/projectile_manager.h"

namespace tw::wildlife {
namespace {

using Behave = EnemyBehaviorController::BehaveType;

// Every wild-animal template of the default scene builds a whole animal: its behaviours, an
// untagged perimeter trigger on a child, a panel anchor and clips for the names it uses.
TEST(EnemyBehaviorController, DefaultSceneTemplatesBuildWholeAnimals) {
  // The names come from the data file, so a template added there is checked without a change here.
  std::ifstream in(std::string(TW_DATA_DIR) + "/game/wildlife.json");
  ASSERT_TRUE(in.good());
  const auto doc = nlohmann::json::parse(in);
  platform::MemoryPreferences prefs;
  platform::Scene scene(5);
  scene::GameScene game(scene, prefs, TW_DATA_DIR, true);
  scene.RunFrames(2);
  core::SimManager* sim = game.Manager();
  ASSERT_NE(sim, nullptr);

  std::set<int> kinds;
  std::set<Behave> temperaments;
  int bosses = 0;
  for (const auto& [name, description] : doc["templates"].items()) {
    SCOPED_TRACE(name);
    platform::GameObject* o = sim->InstantiateTemplate(name, glm::vec3(0, -30, 0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(o, nullptr);
    // Projectile templates stand in the same list but are no animals. They only have to
    // instantiate; the checks below would fail on them.
    if (o->GetComponent<EnemyProjectileScript>()) continue;
    auto* c = o->GetComponent<EnemyBehaviorController>();
    auto* fight = o->GetComponent<EnemyAggressiveScript>();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(o->tag, "Enemy");
    // The fight script has to start switched off: the group test below counts enabled fight
    // scripts as animals that chose to fight.
    EXPECT_FALSE(fight->IsEnabled());
    EXPECT_NE(fight->myDamageTextPosition.Get(), nullptr);
    EXPECT_GT(fight->maxHealth, 0);
    auto* perimeter = o->GetComponentInChildren<PerimeterDetectionScript>();
    ASSERT_NE(perimeter, nullptr);
    EXPECT_NE(&perimeter->gameObject, o);
    EXPECT_EQ(perimeter->gameObject.tag, "Untagged");
    EXPECT_EQ(perimeter->myBehaviorController.Get(), c);
    auto* trigger = perimeter->gameObject.GetComponent<platform::SphereCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    EXPECT_NEAR(trigger->radius, 12.0f, 0.01f);
    auto* anim = o->GetComponent<platform::Animation>();
    ASSERT_NE(anim, nullptr);
    // Clips are looked up by name, so a name without a clip gives a null state, and the failure
    // prints which one.
    for (const std::string& clip : fight->attackAnimationNames) EXPECT_NE(anim->State(clip), nullptr) << clip;
    EXPECT_NE(anim->State(fight->deathAnimationName), nullptr);
    kinds.insert(c->enemyIndex);
    temperaments.insert(c->myBehavior);
    bosses += fight->isBoss;
  }
  // Kinds above 9 may appear as well, but a gap from 0 to 9 fails and names the missing kind.
  for (int k = 0; k <= 9; ++k) EXPECT_TRUE(kinds.count(k)) << "playable kind " << k;
  EXPECT_EQ(temperaments.size(), 3u);
  EXPECT_GE(bosses, 1);

  ProjectileManager* projectiles = ProjectileManager::instance;
  ASSERT_NE(projectiles, nullptr);
  platform::GameObject* shot = projectiles->GetEnemyProjectile(0);
  ASSERT_NE(shot, nullptr);
  EXPECT_NE(shot->GetComponent<EnemyProjectileScript>(), nullptr);
}

}  // namespace
}  // namespace tw::wildlife

namespace tw::wildlife {
namespace {

// The default scene, run headless, with groups from the templates handed out near the player.
class WildAnimalHeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = std::make_unique<scene::GameScene>(scene, prefs, TW_DATA_DIR, true);
    scene.RunSeconds(1.0f);
    sim = game->Manager();
    ASSERT_NE(sim, nullptr);
    ASSERT_NE(sim->curPlayer.Get(), nullptr);
    // The player's own body arrives with its locomotion; until then the test gives it one.
    platform::GameObject& p = sim->curPlayer->gameObject;
    // A collider already there is left alone. Otherwise the body is made kinematic, so that
    // gravity and contacts do not move the player during the test.
    if (!p.GetComponent<platform::Collider>()) {
      if (!p.GetComponent<platform::Rigidbody>()) p.AddComponent<platform::Rigidbody>().isKinematic = true;
      p.AddComponent<platform::SphereCollider>().radius = 0.8f;
    }
  }
  // Builds three animals 2.5 units apart along x, then hands them out in a second pass, because
  // each one is given the whole pack, itself included. With an offset of (0, 0, 6) they stand
  // about 6, 6.5 and 7.8 units from the player, all within the 12 unit trigger radius the
  // templates are checked for.
  std::vector<EnemyBehaviorController*> Group(const std::string& templateName, const glm::vec3& offset) {
    std::vector<EnemyBehaviorController*> out;
    std::vector<platform::Ref<platform::GameObject>> pack;
    const glm::vec3 p = sim->curPlayer->transform.Position() + offset;
    for (int i = 0; i < 3; ++i) {
      platform::GameObject* o =
          sim->InstantiateTemplate(templateName, p + glm::vec3(2.5f * i, 0, 0), glm::quat(1, 0, 0, 0));
      out.push_back(o->GetComponent<EnemyBehaviorController>());
      pack.emplace_back(o);
    }
    for (EnemyBehaviorController* c : out) {
      c->SetInitialParameters(c->transform.Position(), pack);
      c->myAgressiveBehavior->UpdateStatsForLevel(1);
    }
    return out;
  }
  platform::MemoryPreferences prefs;
  platform::Scene scene{11};
  // Constructed from scene and prefs, and declared after them, so it is destroyed first.
  std::unique_ptr<scene::GameScene> game;
  core::SimManager* sim = nullptr;
};

TEST_F(WildAnimalHeadlessTest, AggressiveGroupNearThePlayerBitesIt) {
  sim->curPlayer->Combat().dodgeChanceModifier = 0.0f;
  const int health = sim->vitals.curHealth;
  ASSERT_GT(health, 0);
  auto group = Group("WildBarracuda", glm::vec3(0, 0, 6));
  scene.RunSeconds(10.0f);
  int fighting = 0;
  // One fighter out of three is enough, since the test is about the group reaching the player and
  // not about each animal's part in it.
  for (auto* c : group) fighting += c->myAgressiveBehavior->IsEnabled();
  EXPECT_GT(fighting, 0);
  EXPECT_LT(sim->vitals.curHealth, health);
}

TEST_F(WildAnimalHeadlessTest, EvasiveGroupNearThePlayerFlees) {
  auto group = Group("WildTuna", glm::vec3(0, 0, 6));
  scene.RunSeconds(0.5f);
  for (auto* c : group) EXPECT_TRUE(c->myEvasiveBehavior->IsEnabled());
  scene.RunSeconds(4.0f);
  const glm::vec3 p = sim->curPlayer->transform.Position();
  // 12 is the perimeter radius, so each animal must have left the range in which it notices the
  // player. The farthest starts about 7.8 units away and has to gain more than 4.
  for (auto* c : group) EXPECT_GT(glm::distance(c->transform.Position(), p), 12.0f);
}

}  // namespace
}  // namespace tw::wildlife
