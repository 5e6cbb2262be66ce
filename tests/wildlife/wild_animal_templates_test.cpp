#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "core/sim_manager.h"
#include "platform/animation/animation.h"
#include "platform/physics/sphere_collider.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/scene/scene.h"
#include "scene/game_scene.h"
#include "wildlife/enemy_aggressive_script.h"
#include "wildlife/enemy_behavior_controller.h"
#include "wildlife/enemy_projectile_script.h"
#include "wildlife/perimeter_detection_script.h"

namespace tw::wildlife {
namespace {

using Behave = EnemyBehaviorController::BehaveType;

// Every wild-animal template of the default scene builds a whole animal: its behaviours, an
// untagged perimeter trigger on a child, a panel anchor and clips for the names it uses.
TEST(EnemyBehaviorController, DefaultSceneTemplatesBuildWholeAnimals) {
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
    if (o->GetComponent<EnemyProjectileScript>()) continue;
    auto* c = o->GetComponent<EnemyBehaviorController>();
    auto* fight = o->GetComponent<EnemyAggressiveScript>();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(o->tag, "Enemy");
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
    for (const std::string& clip : fight->attackAnimationNames) EXPECT_NE(anim->State(clip), nullptr) << clip;
    EXPECT_NE(anim->State(fight->deathAnimationName), nullptr);
    kinds.insert(c->enemyIndex);
    temperaments.insert(c->myBehavior);
    bosses += fight->isBoss;
  }
  for (int k = 0; k <= 9; ++k) EXPECT_TRUE(kinds.count(k)) << "playable kind " << k;
  EXPECT_EQ(temperaments.size(), 3u);
  EXPECT_GE(bosses, 1);
}

}  // namespace
}  // namespace tw::wildlife
