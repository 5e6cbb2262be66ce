/*
 * Checks how a fighting animal judges distance, scales with its level, takes bites, dies, leaves a
 * carcass and, as a boss, reports to its spawner. A typical test builds an animal with Make, puts
 * it into play with HandOut, calls the fight script directly and then lets scene time run so that
 * the script's timers fire. Values set between Make and HandOut act as scene data, so they must be
 * in place before the animal wakes. Several tests hand the same animal out twice, because a pooled
 * animal must not carry wounds, effects or timers over from its last life.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "hud/hud_follow_elements.h"
#include "platform/animation/animation.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_follow_target.h"
#include "platform/ui/ui_sprite.h"
#include "player/player_controller.h"
#include "wildlife/pools.h"
#include "wildlife/proximity_enemy_spawner.h"
#include "wildlife/wild_animal_fixture.h"

namespace tw::test {
namespace {

using B = WildAnimalFixture::Behave;
using D = wildlife::EnemyAggressiveScript::Distance;

// ---- distance classes ----

struct DistanceCase {
  float d;
  D expected;
};

class DistanceClassTest : public ::testing::TestWithParam<DistanceCase> {};

// With 3.0 as the second argument, tooclose runs up to and including 3, close up to 4, medium up
// to 18, and far lies beyond. Each limit is tested exactly and a hundredth above it: 4.0 must give
// close and 4.01 medium, so a limit that leaves out its own value fails here.
TEST_P(DistanceClassTest, BoundariesBelongToTheNearerClass) {
  EXPECT_EQ(wildlife::EnemyAggressiveScript::ClassifyDistance(GetParam().d, 3.0f), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(EnemyAggressiveScript, DistanceClassTest,
                         ::testing::Values(DistanceCase{0.0f, D::tooclose}, DistanceCase{3.0f, D::tooclose},
                                           DistanceCase{3.01f, D::close}, DistanceCase{4.0f, D::close},
                                           DistanceCase{4.01f, D::medium}, DistanceCase{18.0f, D::medium},
                                           DistanceCase{18.01f, D::far}));

using EnemyAggressiveScriptTest = WildAnimalFixture;

// ---- level scaling ----

TEST_F(EnemyAggressiveScriptTest, LevelScalesHealthDamageAndExperienceInFloatingPoint) {
  Animal a = Make("A", B::Aggressive, glm::vec3(0, -10, 0));
  // Set while the animal is still inactive, because its first wake-up takes the scene values as
  // the base that levels scale.
  a.fight->myExperience = 150;
  a.object->SetActive(true);  // wake-up keeps the scene values
  a.fight->SetEnabled(false);
  struct Row {
    // Level 8 shows the rounding up: (7 * 0.25 + 1) * 5 = 13.75 becomes 14 damage, and (7 / 100 +
    // 1) * 150 = 160.5 becomes 161 experience.
    int level, health, damage, experience;
  };
  // health ceil(((L-1)/6+1)*60), damage ceil(((L-1)*0.25+1)*5), experience ceil(((L-1)/100+1)*150);
  // at level 5 single precision gives 101 health where double gives 100.
  const Row rows[] = {
      {1, 60, 5, 150}, {13, 180, 20, 168}, {8, 130, 14, 161}, {5, 101, 10, 156}, {200, 2050, 254, 449}};
  // The levels go up and down on one animal, so the stats must come from the base values on each
  // call. Scaling the last result would turn the 180 health of level 13 into 180 * 13 / 6 = 390 at
  // level 8 instead of 130.
  for (const Row& r : rows) {
    // Find a seed-independent way to a level: retry until the roll lands on it.
    int tries = 0;
    do {
      // The level is rolled at random near the argument, so asking for 14 can give 13. 200 is
      // asked for as it is, because rolls stop there.
      a.fight->UpdateStatsForLevel(r.level + (r.level == 200 ? 0 : 1));
    } while (a.fight->myLevel != r.level && ++tries < 500);
    // After 500 rolls without a match the test ends here rather than comparing the stats of
    // another level.
    ASSERT_EQ(a.fight->myLevel, r.level);
    EXPECT_EQ(a.fight->maxHealth, r.health) << "level " << r.level;
    EXPECT_EQ(a.fight->curHealth, r.health) << "level " << r.level;
    EXPECT_EQ(a.fight->curAttackDamage, r.damage) << "level " << r.level;
    EXPECT_EQ(a.fight->myExperience, r.experience) << "level " << r.level;
  }
}

TEST_F(EnemyAggressiveScriptTest, LevelRollsClampToOneAndTwoHundred) {
  Animal a = Make("A", B::Aggressive, glm::vec3(0, -10, 0));
  a.object->SetActive(true);
  for (int i = 0; i < 200; ++i) {
    // Asked for 1, a roll may reach 3 but not fall below 1; asked for 200, it may fall to 196 but
    // not pass 200. Many rounds are needed because one roll could stay in range by chance.
    a.fight->UpdateStatsForLevel(1);
    EXPECT_GE(a.fight->myLevel, 1);
    EXPECT_LE(a.fight->myLevel, 3);
    a.fight->UpdateStatsForLevel(200);
    EXPECT_GE(a.fight->myLevel, 196);
    EXPECT_LE(a.fight->myLevel, 200);
  }
}

// ---- Bitten ----

TEST_F(EnemyAggressiveScriptTest, BittenCases) {
  struct Case {
    const char* name;
    bool boss;
    bool bossAwake;
    bool dead;
    bool instaKill;
    int damage;
    // What Bitten returns: false only for the dead target. An idle boss still returns true
    // although it loses no health, so the result does not say that damage was done.
    bool returns;
    int lost;  // health lost, -1 for all of it
  };
  const Case cases[] = {
      {"plain bite", false, false, false, false, 10, true, 10},
      {"dead target", false, false, true, false, 10, false, 0},
      {"idle boss takes nothing", true, false, false, false, 10, true, 0},
      {"awake boss takes the bite", true, true, false, false, 10, true, 10},
      {"insta-kill on a boss deals normal damage", true, true, false, true, 10, true, 10},
      {"insta-kill kills", false, false, false, true, 10, true, -1},
  };
  float x = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The animals stay in the scene after their row, so each stands 100 units from the last to
    // keep them from reacting to one another.
    Animal a = Make(c.name, B::Aggressive, glm::vec3(x += 100.0f, -10, 0), 20, Kind::fish, c.boss);
    HandOut(a);
    if (c.bossAwake) a.controller->ActivateAgressiveBehavior(true, nullptr);
    if (c.dead) a.fight->Killed(false);
    // Read after Killed, so the dead row checks that a refused bite leaves the health as death
    // left it.
    const int before = a.fight->curHealth;
    // The third argument is the insta-kill flag and the last is the one who bites.
    EXPECT_EQ(a.fight->Bitten(c.damage, false, c.instaKill, false, false, false, false, false, false, false,
                              &player->gameObject),
              c.returns);
    EXPECT_EQ(a.fight->curHealth, c.lost < 0 ? 0 : before - c.lost);
    EXPECT_EQ(a.fight->dead, c.dead || c.lost < 0);
  }
}

// Poison damage per tick is the bite divided by 100 in whole numbers, raised to 1 if that gives
// nothing: 250 gives 2, and 50 gives 0 and so 1.
TEST_F(EnemyAggressiveScriptTest, PoisonTicksTheBiteOverAHundredAtLeastOne) {
  for (int bite : {250, 50}) {
    Animal a = Make("A" + std::to_string(bite), B::Aggressive, glm::vec3(0, -10, 0));
    // Enough health to outlive the largest bite and its poison; set before HandOut so that the
    // animal starts with it.
    a.fight->maxHealth = 1000;
    HandOut(a);
    player->transform.SetPosition(glm::vec3(0, -10, 10));  // near enough to keep the fight going
    const int before = a.fight->curHealth;
    // The fifth argument makes the bite poisonous.
    a.fight->Bitten(bite, false, false, false, true, false, false, false, false, false, &player->gameObject);
    const int after = a.fight->curHealth;
    ASSERT_EQ(after, before - bite);
    EXPECT_EQ(a.fight->effects.bleedDamage, bite >= 100 ? bite / 100 : 1);
    // Long enough for the first tick and too short for a second: a bite of 250 leaves 750, then
    // 748.
    scene->RunSeconds(0.41f);
    EXPECT_EQ(a.fight->curHealth, after - a.fight->effects.bleedDamage);
    scene->RunSeconds(4.0f);
    EXPECT_FALSE(a.fight->effects.isPoisoned);
    // The repeating call must stop along with the flag, or the poison would go on hurting an
    // animal that is no longer marked as poisoned.
    EXPECT_FALSE(a.fight->IsInvoking("DamagedByPoison"));
    a.object->SetActive(false);
  }
}

TEST_F(EnemyAggressiveScriptTest, OnlyAPlayerKillIsReported) {
  for (bool byPlayer : {true, false}) {
    Animal a = Make(byPlayer ? "Prey" : "Rival", B::Aggressive, glm::vec3(0, -10, 0));
    HandOut(a);
    // Clears a call left by the player kill of the round before, which would otherwise look like a
    // report of the rival's kill.
    sim->CancelInvoke("LoseTarget");
    // The tenth argument marks a bite that is not the player's. The player object is passed as the
    // attacker in both rounds, so the flag alone decides whether the manager is told.
    a.fight->Bitten(1000, false, false, false, false, false, false, false, false, !byPlayer,
                    &player->gameObject);
    EXPECT_TRUE(a.fight->dead);
    EXPECT_EQ(sim->IsInvoking("LoseTarget"), byPlayer);
    a.object->SetActive(false);
  }
}

TEST_F(EnemyAggressiveScriptTest, HitFromNoOneStillHurtsAndTheFightEnds) {
  Animal a = Make("A", B::Neutral, glm::vec3(0, -10, 0));
  HandOut(a);
  player->transform.SetPosition(glm::vec3(0, -10, 500));  // far away: nobody to fight
  const int before = a.fight->curHealth;
  // A null attacker must neither stop the damage nor leave the animal fighting without a target;
  // within a second it has to be idle again.
  EXPECT_TRUE(a.fight->Bitten(10, false, false, false, false, false, false, false, false, true, nullptr));
  EXPECT_EQ(a.fight->curHealth, before - 10);
  scene->RunSeconds(1.0f);
  EXPECT_EQ(a.Mode(), "idle");
}

TEST_F(EnemyAggressiveScriptTest, StunSlowsNothingButHaltsAndAReusedAnimalComesBackWhole) {
  Animal a = Make("A", B::Aggressive, glm::vec3(0, -10, 0));
  // Set before the first hand-out, so that it counts as the animal's own setting, the one a later
  // life must get back.
  a.object->GetComponent<platform::Rigidbody>()->constraints = platform::RigidbodyConstraints::FreezeRotation;
  HandOut(a);
  a.controller->ActivateAgressiveBehavior(true, nullptr);
  a.fight->StunEnemy();
  a.fight->ParalyzeEnemy();
  EXPECT_TRUE(a.fight->effects.stunned);
  a.fight->Killed(true);
  auto* rb = a.object->GetComponent<platform::Rigidbody>();
  // Death frees the body's constraints, so the next hand-out has to put them back and not merely
  // leave them alone.
  EXPECT_EQ(rb->constraints, platform::RigidbodyConstraints::None);
  a.object->SetActive(false);
  HandOut(a);
  EXPECT_FALSE(a.fight->dead);
  EXPECT_FALSE(a.fight->effects.stunned);
  EXPECT_FALSE(a.fight->effects.isParalyzed);
  EXPECT_EQ(rb->constraints, platform::RigidbodyConstraints::FreezeRotation);
  auto* anim = a.object->GetComponent<platform::Animation>();
  // The clips must play at normal speed again after a life that ended stunned and paralysed.
  EXPECT_FLOAT_EQ(anim->State("Idle")->speed, 1.0f);
  EXPECT_FLOAT_EQ(anim->State("Walk")->speed, 1.0f);
}

// ---- the carcass ----

TEST_F(EnemyAggressiveScriptTest, CarcassIsEatenDownSinksAndReturnsToThePoolOnce) {
  Animal a = Make("A", B::Aggressive, glm::vec3(0, -10, 0));
  HandOut(a);
  player->transform.SetPosition(glm::vec3(0, -10, 3));  // near: it waits for the last bite
  a.fight->Bitten(1000, false, false, false, false, false, false, false, false, false, &player->gameObject);
  ASSERT_TRUE(a.fight->dead);
  // An empty mode means that none of the idle, flee and fight behaviours is on.
  EXPECT_EQ(a.Mode(), "");
  a.fight->GetHealthPanel();
  ASSERT_NE(a.fight->myElements, nullptr);
  hud::HUDFollowElements* panel = a.fight->myElements;
  // A fresh carcass has three bites, and the sprite at index 2 stands for the first to go: it is
  // lit now and changes with the first LoseEatLevel.
  EXPECT_EQ(panel->eatPercentageSprites[2]->spriteName, "toggleLit");
  scene->RunSeconds(46.0f);  // the 45 s try: the player is near and bites are left
  EXPECT_TRUE(a.object->ActiveSelf());
  EXPECT_FALSE(a.fight->IsSinking());
  a.fight->GetHealthPanel();  // the player starts eating
  ASSERT_EQ(a.fight->myElements, panel);
  a.fight->LoseEatLevel();
  EXPECT_EQ(panel->eatPercentageSprites[2]->spriteName, "toggleNormal");
  a.fight->LoseEatLevel();
  a.fight->LoseEatLevel();
  EXPECT_EQ(a.fight->eatenLevel, 0);
  // The height at rest, from which the sinking is measured below.
  const float y = a.object->transform.Position().y;
  scene->RunSeconds(0.6f);
  EXPECT_TRUE(a.fight->IsSinking());
  // The panel has to be let go as soon as the sinking starts, or it would follow a carcass that is
  // on its way back to the pool.
  EXPECT_EQ(a.fight->myElements, nullptr);
  EXPECT_FALSE(panel->followScript->HasTarget());
  a.fight->Dissappear();  // a second chain must not sink it twice
  a.fight->LoseEatLevel();
  scene->RunSeconds(2.2f);
  EXPECT_FALSE(a.object->ActiveSelf());
  // Two units down in total. A second chain started by the calls above would carry it deeper or
  // switch it off at another time.
  EXPECT_NEAR(a.object->transform.Position().y, y - 2.0f, 0.05f);
  EXPECT_FALSE(a.fight->IsInvoking());

  // Handed out again, it lives: no chain from its last life may sink it.
  HandOut(a);
  // Called on a living animal it must do nothing. The 60 seconds that follow also outlast the
  // 45-second try of a carcass, so a timer left from the last life would show.
  a.fight->Dissappear();
  scene->RunSeconds(60.0f);
  EXPECT_TRUE(a.object->ActiveSelf());
  EXPECT_FALSE(a.fight->IsSinking());
}

TEST_F(EnemyAggressiveScriptTest, CarcassSettlesOnASlopeAndAReusedAnimalSwimsFreeAgain) {
  physics->SetGravity(glm::vec3(0.0f, -9.81f, 0.0f));
  // A sand slope of 15 degrees under the animal.
  platform::GameObject& slope = scene->CreateObject("Slope");
  slope.tag = "Ground";
  slope.transform.SetPosition(glm::vec3(0.0f, -20.0f, 0.0f));
  slope.transform.SetEulerAngles(glm::vec3(15.0f, 0.0f, 0.0f));
  // The slab is 2 thick and tilted, so under the animal its top lies at about -20 + 1 / cos 15° =
  // -18.96. Falling from -15 to below -17 therefore means that the carcass came down near the
  // sand.
  slope.AddComponent<platform::BoxCollider>().size = glm::vec3(60.0f, 2.0f, 60.0f);
  Animal a = Make("A", B::Aggressive, glm::vec3(0, -15, 0));
  HandOut(a);
  auto* rb = a.object->GetComponent<platform::Rigidbody>();
  // Read while the animal lives, as the values to return to whatever the carcass uses.
  const float drag = rb->drag;
  const float angularDrag = rb->angularDrag;
  a.fight->Killed(true);
  scene->RunSeconds(6.0f);  // down through the water onto the sand
  const glm::vec3 landed = a.object->transform.Position();
  EXPECT_LT(landed.y, -17.0f);
  scene->RunSeconds(4.0f);
  // Still within reach of a mouth at the spot where it came to rest.
  EXPECT_LT(glm::length(a.object->transform.Position() - landed), 0.5f);
  EXPECT_LT(glm::length(rb->velocity), 0.2f);

  a.object->SetActive(false);
  HandOut(a);
  EXPECT_FLOAT_EQ(rb->drag, drag);
  EXPECT_FLOAT_EQ(rb->angularDrag, angularDrag);
}

TEST_F(EnemyAggressiveScriptTest, CarcassInTheDenNeverSinks) {
  Animal a = Make("A", B::Aggressive, glm::vec3(0, -10, 0));
  HandOut(a);
  a.fight->Killed(true);
  // Set after the death, so the den has to be looked at when the carcass is due to go and not just
  // when the animal dies.
  a.controller->isInDen = true;
  scene->RunSeconds(200.0f);
  EXPECT_TRUE(a.object->ActiveSelf());
}

TEST_F(EnemyAggressiveScriptTest, VaporizeLeavesNoCarcassAndNoPanelBehind) {
  Animal a = Make("A", B::Aggressive, glm::vec3(0, -10, 0));
  HandOut(a);
  a.fight->Vaporize();
  EXPECT_TRUE(a.fight->dead);
  EXPECT_FALSE(a.object->ActiveSelf());
  EXPECT_EQ(a.fight->myElements, nullptr);
  for (auto& e : sim->pools.allHUDElements) EXPECT_TRUE(e.IsFree());
}

// ---- bosses ----

class SpySpawner : public wildlife::ProximityEnemySpawner {
 public:
  // The calls are written to one string, so a test sees their order and number at once: a repeated
  // activation would show as a second "activated;".
  void BossActivated() override { calls += "activated;"; }
  void BossDeactivated() override { calls += "deactivated;"; }
  std::string calls;
};

TEST_F(EnemyAggressiveScriptTest, BossTellsItsSpawnerAndIsDefeatedOnlyWithTheLastBoss) {
  auto& spawner = scene->CreateObject("BossRoom").AddComponent<SpySpawner>();
  Animal a = Make("BossA", B::Aggressive, glm::vec3(0, -10, 0), 20, Kind::fish, true);
  Animal b = Make("BossB", B::Aggressive, glm::vec3(100, -10, 0), 20, Kind::fish, true);
  for (Animal* x : {&a, &b}) {
    x->fight->SetSpawner(&spawner);
    // Both bosses must be on the spawner's list, because the check for a finished fight goes by
    // it.
    spawner.myBoss.emplace_back(*x->object);
    HandOut(*x);
  }
  player->transform.SetPosition(glm::vec3(0, -10, 10));
  a.controller->ActivateAgressiveBehavior(true, nullptr);
  EXPECT_EQ(spawner.calls, "activated;");
  EXPECT_FALSE(a.fight->canDoAction);  // its entrance
  scene->RunSeconds(4.1f);
  EXPECT_TRUE(a.fight->canDoAction);
  a.fight->ReturnToIdle();
  EXPECT_EQ(spawner.calls, "activated;deactivated;");

  // Stun, vaporize and sinking have no hold on a boss: it stays in the scene, free to move.
  a.fight->StunEnemy();
  a.fight->Vaporize();
  a.fight->Dissappear();
  EXPECT_FALSE(a.fight->effects.stunned);
  EXPECT_TRUE(a.object->ActiveSelf());

  a.fight->Killed(true);
  EXPECT_FALSE(spawner.CheckIfAllBosssesDead());
  b.fight->Killed(true);
  EXPECT_TRUE(spawner.CheckIfAllBosssesDead());
  scene->RunSeconds(100.0f);
  EXPECT_TRUE(a.object->ActiveSelf());  // bosses never sink away
}

}  // namespace
}  // namespace tw::test

namespace tw::test {
namespace {

using B = WildAnimalFixture::Behave;
using EnemyAggressiveScriptFailureTest = WildAnimalFixture;

TEST_F(EnemyAggressiveScriptFailureTest, BadDataAndOddCallersDoNothing) {
  Animal a = Make("A", B::Aggressive, glm::vec3(0, -10, 0));
  a.fight->maxHealth = 0;
  a.fight->attackAnimationNames.clear();
  a.fight->hitAnimationNames.clear();
  a.controller->aggrivatedSounds.clear();
  HandOut(a);
  // With no maximum health the share would be zero divided by zero. The comparison also fails on
  // NaN, so it proves that the case is caught.
  EXPECT_FLOAT_EQ(a.fight->GetCurHealthPercentage(), 0.0f);
  a.controller->ActivateAgressiveBehavior(true, nullptr);
  // The animation lists are empty, so an attack has no clip to pick and must still return.
  a.fight->Attack();
  a.fight->Bitten(5, false, false, false, true, false, false, false, false, false, &player->gameObject);
  EXPECT_TRUE(a.fight->dead);

  // An "Enemy" collider without an animal behind it enters a perimeter.
  Animal b = Make("B", B::Aggressive, glm::vec3(50, -10, 0));
  HandOut(b);
  platform::GameObject& stray = scene->CreateObject("Stray");
  stray.tag = "Enemy";
  stray.AddComponent<platform::Rigidbody>().isKinematic = true;
  stray.AddComponent<platform::SphereCollider>();
  stray.transform.SetPosition(glm::vec3(50, -10, 4));
  scene->RunFixedSteps(3);
  EXPECT_EQ(b.Mode(), "idle");
}

TEST_F(EnemyAggressiveScriptFailureTest, CarcassReturnedToThePoolGivesBackItsPanel) {
  Animal a = Make("A", B::Aggressive, glm::vec3(0, -10, 0));
  HandOut(a);
  a.fight->Killed(true);
  a.fight->GetHealthPanel();  // the player eats from it
  hud::HUDFollowElements* panel = a.fight->myElements;
  ASSERT_NE(panel, nullptr);
  // The pool can take a carcass back while its panel is open, without any sinking, so the return
  // itself has to free the panel for the next animal.
  sim->pools.ReturnDinosaur(a.object);
  EXPECT_FALSE(a.object->ActiveSelf());
  EXPECT_EQ(a.fight->myElements, nullptr);
  EXPECT_TRUE(panel->IsFree());
}

}  // namespace
}  // namespace tw::test
