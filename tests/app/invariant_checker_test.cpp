/*
 * Breaks the game's rules one at a time and expects InvariantChecker to name the break. The
 * parameterised cases let a headless sea settle, damage one thing and call Check directly; where
 * the damage lasts, a further frame must record the failure as well. The other tests cover the
 * grace between losing all health and dying, and how HeadlessRunner stops and reports.
 */
#include "app/invariant_checker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>

#include "app/game_host.h"
#include "app/headless_runner.h"
#include "core/sim_manager.h"
#include "core/vitals.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene.h"
#include "player/player_controller.h"
#include "wildlife/pools.h"
#include "wildlife/targeting.h"
#include "world/sea_floor.h"

namespace tw::app {
namespace {

Options Headless() {
  Options o;
  o.mode = Mode::Headless;
  o.prefsPath = ":memory:";
  return o;
}

// An animal waiting in its pool: one handed back by the game's own return.
platform::GameObject* PooledAnimal(core::SimManager& sim) {
  // The parameterised test asserts that this list is filled before it runs a case, so the cases
  // use the result without a null check.
  if (sim.pools.allEnemiesList.empty()) return nullptr;
  platform::GameObject* animal = sim.pools.allEnemiesList.front().Get();
  sim.pools.ReturnDinosaur(animal);
  return animal;
}

struct BreakCase {
  // Becomes part of the test's name, so it may hold no spaces or punctuation.
  const char* name;
  std::function<void(core::SimManager&, InvariantChecker&)> breakIt;
  // A fragment that Check's message must contain.
  const char* says;
  // false: the next physics step mends it (the engine refuses a non-finite velocity, the player's
  // body is lifted out of the floor)
  bool lasts = true;
};

class InvariantCheckerTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(InvariantCheckerTest, TheDefaultSeaHoldsUntilARuleIsBroken) {
  GameHost host(Headless());
  ASSERT_TRUE(host.Ok());
  InvariantChecker& checker = InvariantChecker::Install(host.GetScene());
  // Two seconds of play, enough for the spawners to hand out animals.
  for (int i = 0; i < 120; ++i) host.Frame(1.0f / 60.0f);
  // A clean result first, so that a message found later comes from breakIt.
  ASSERT_EQ(checker.Check(), "");
  ASSERT_FALSE(checker.Failed());
  core::SimManager& sim = *core::SimManager::instance;
  ASSERT_FALSE(sim.pools.allEnemiesList.empty()) << "the spawners near the start hand out animals";
  GetParam().breakIt(sim, checker);
  EXPECT_NE(checker.Check().find(GetParam().says), std::string::npos) << checker.Check();
  // A break that mends itself was seen by the direct Check above, but may be gone before a physics
  // step could record it.
  if (!GetParam().lasts) return;
  // 1/30 s is longer than the 0.02 s between physics steps, so one must fall in this frame.
  host.Frame(1.0f / 30.0f);  // at least one physics step
  EXPECT_TRUE(checker.Failed());
  EXPECT_GT(checker.FailedStep(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, InvariantCheckerTest,
    ::testing::Values(
        BreakCase{"AnAnimalPooledTwice",
                  [](core::SimManager& sim, InvariantChecker&) {
                    // This return is the first entry in the pool; the emplace_back below adds the
                    // second. Both lists are searched because the animal's pool may be in either,
                    // and Holds picks out the right one.
                    platform::GameObject* animal = PooledAnimal(sim);
                    for (auto* list : {&sim.pools.humanEnemiesList, &sim.pools.forestAnimalList}) {
                      for (auto& r : *list) {
                        if (r.Holds(animal)) r.pooledDinos.emplace_back(animal);
                      }
                    }
                  },
                  "pooled twice"},
        BreakCase{"APooledAnimalOutInTheSea",
                  [](core::SimManager& sim, InvariantChecker&) { PooledAnimal(sim)->SetActive(true); },
                  "in its pool and out"},
        BreakCase{"AnInfiniteVelocity",
                  [](core::SimManager& sim, InvariantChecker&) {
                    sim.curPlayer->Looks().myRigidbody->velocity.x = std::numeric_limits<float>::infinity();
                  },
                  "non-finite velocity", false},
        BreakCase{"EnergyPastFull",
                  [](core::SimManager& sim, InvariantChecker&) { sim.vitals.energyAmount = 1.01f; },
                  "energy is outside"},
        BreakCase{"NegativeHunger",
                  [](core::SimManager& sim, InvariantChecker&) {
                    sim.vitals.hungerAmount = -0.01f;
                    // With both flags off, hunger should stay at -0.01 until the next step is
                    // checked.
                    sim.vitals.loseHunger = false;
                    sim.vitals.gainHunger = false;
                  },
                  "hunger is outside"},
        BreakCase{"ThePlayerUnderTheSeaFloor",
                  [](core::SimManager& sim, InvariantChecker&) {
                    auto* floor = sim.scene.Find("SeaFloor")->GetComponent<world::SeaFloor>();
                    glm::vec3 p = sim.curPlayer->transform.Position();
                    // Measured from the floor at the player's own x and z, so the depth is 5 m
                    // wherever the player is.
                    p.y = floor->HeightAt(p.x, p.z) - 5.0f;
                    sim.curPlayer->transform.SetPosition(p);
                  },
                  "under the sea floor", false},
        BreakCase{
            "ATargetBackInItsPool",
            [](core::SimManager& sim, InvariantChecker&) { sim.targeting.curTarget = PooledAnimal(sim); },
            "back in its pool"},
        BreakCase{"TooManyObjects", [](core::SimManager&, InvariantChecker& c) { c.maxObjects = 10; },
                  "too many objects"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InvariantCheckerRun, APlayerOutOfHealthMustBeDeadOrRespawningWithinItsGrace) {
  GameHost host(Headless());
  ASSERT_TRUE(host.Ok());
  InvariantChecker& checker = InvariantChecker::Install(host.GetScene());
  for (int i = 0; i < 60; ++i) host.Frame(1.0f / 60.0f);
  core::SimManager& sim = *core::SimManager::instance;
  // A real death: dead at once, respawned 4.5 s later; nothing breaks.
  sim.vitals.DamagePlayer(1000000, false);
  // Six seconds leave room for the 4.5 s respawn.
  for (int i = 0; i < 6 * 60; ++i) host.Frame(1.0f / 60.0f);
  ASSERT_FALSE(checker.Failed()) << checker.Failure();
  ASSERT_TRUE(sim.curPlayer->Locomotion().isAlive);
  // Health gone with no death behind it: allowed for the grace, then a break.
  sim.vitals.curHealth = 0;
  // Keeps health from growing back above 0, which would end the condition before the grace runs
  // out.
  sim.vitals.gainHealth = false;
  // Two seconds must still pass and four must not, so the grace has to lie between them.
  for (int i = 0; i < 2 * 60; ++i) host.Frame(1.0f / 60.0f);
  EXPECT_FALSE(checker.Failed());
  for (int i = 0; i < 2 * 60; ++i) host.Frame(1.0f / 60.0f);
  EXPECT_TRUE(checker.Failed());
  EXPECT_NE(checker.Failure().find("neither dead nor respawning"), std::string::npos) << checker.Failure();
}

TEST(InvariantCheckerRun, TheRunStopsAtTheFirstBreakAndNamesItsStep) {
  GameHost host(Headless());
  ASSERT_TRUE(host.Ok());
  std::ostringstream out;
  HeadlessRunner runner(host, 60.0f, out);
  runner.SetCheckInvariants(true);
  int frame = 0;
  runner.SetBeforeFrame([&frame](platform::Scene&) {
    // Runs before the frame's physics steps, so the first step of frame 120 already sees the bad
    // value.
    if (++frame == 120) core::SimManager::instance->vitals.oxygenAmount = 2.0f;
  });
  const RunReport r = runner.Run(10.0);
  EXPECT_NE(r.invariantFailure.find("oxygen"), std::string::npos) << r.invariantFailure;
  // 50 steps a second: the 120th frame starts after 119/60 s, so its first step is the 100th.
  EXPECT_EQ(r.failedStep, 100);
  // The frame with the break is counted, and none follows it; the full 10 s would take 600.
  EXPECT_EQ(r.frames, 120);
  // 120 frames of 1/60 s make 2.0 s; the bound leaves a little room for rounding.
  EXPECT_LT(r.gameSeconds, 2.1);
}

}  // namespace
}  // namespace tw::app
