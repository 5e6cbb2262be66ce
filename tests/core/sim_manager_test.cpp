/*
 * Tests the central manager as the place where the game's modules meet. One group checks that
 * methods can be found and scheduled on it by name, including routines that run over several
 * frames. The other advances the simulation by fixed steps or by seconds and compares hunger,
 * oxygen, energy, health, quest and bond values with hand-computed results. SimManagerTest first
 * silences timers and meters so that each test enables only what it measures; the test of the
 * start-up schedule needs those timers and uses the plain fixture instead.
 */
#include "core/sim_manager.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/save_keys.h"
#include "core/vitals.h"
#include "family/family.h"
#include "progression/attributes.h"
#include "progression/buffs.h"
#include "quests/quests.h"
#include "support/sim_fixture.h"
#include "wildlife/pools.h"
#include "world/weather.h"

namespace tw::core {
namespace {

using test::SimFixture;

// Brings the game into a known, still state before each test. The numbers expected below assume
// this baseline of half-full meters and 100 of 200 health points.
class SimManagerTest : public SimFixture {
 protected:
  // Called by the test framework and again by MeterStepCases for each of its cases, so it has to
  // set up everything anew and must not rely on being run once.
  void SetUp() override {
    StartGame();
    // A quiet manager: no timers running, every meter flag off, vitals mid-range.
    Sim().CancelInvoke();
    // These flags drive the per-step meter changes. One left on would add its own change to each
    // step and spoil the exact sums in the tests.
    auto& v = Sim().vitals;
    v.loseHunger = v.gainHunger = v.loseEnergy = v.gainEnergy = v.loseOxygen = v.gainHealth = v.isHealing =
        false;
    v.hungerAmount = v.energyAmount = v.oxygenAmount = 0.5f;
    // Health is kept twice, as a fraction and as points, and the two must agree: 100 / 200 = 0.5.
    v.healthAmount = 0.5f;
    v.maxHealth = 200;
    v.curHealth = 100;
  }
  // Fetches the vitals through Sim() at each call instead of caching them, so it stays right after
  // SetUp() has started the game again.
  Vitals& V() { return Sim().vitals; }
};

TEST_F(SimManagerTest, TheManagerIsTheInstanceAndAnswersEveryModulesNames) {
  EXPECT_EQ(SimManager::instance, &Sim());
  // Scene data, buttons and other parts schedule and bind these names on the manager.
  const char* names[] = {"LateStartStuff",
                         "StartLosingHunger",
                         "StopGainingHunger",
                         "StopLosingEnergy",
                         "StartGainingEnergy",
                         "GainHealth",
                         "StopHealing",
                         "StartHealing",
                         "StopRunning",
                         "UnflashHurt",
                         "FlashScreen",
                         "UnflashScreen",
                         "ResetGame",
                         "MaxOutStats",
                         "ChangeWeather",
                         "CanPackHowlAgain",
                         "LoseTarget",
                         "HideTouchActions",
                         "LockOnToTarget",
                         "AttackTouchTarget",
                         "SurroundTouchTarget",
                         "HitPounceTarget1",
                         "HitPounceTarget2",
                         "HitPounceTarget3",
                         "HitPounceTarget4",
                         "HitPounceTarget5",
                         "PounceFinished",
                         "PerfectPounce",
                         "MakeAllEnemiesReact",
                         "HaveMateHold",
                         "MateDropPrey",
                         "SpawnEnemyPool",
                         "ResetDinosaurs",
                         "LoadSave1",
                         "LoadSave2",
                         "LoadSave3",
                         "LoadSave4",
                         "LoadSave5",
                         "UpdateSavedGameNames",
                         "PromptForReset",
                         "CancelReset",
                         "ResetData",
                         "EditPlayerName",
                         "UpdateStatsPanel",
                         "ForceGainXP",
                         "EndBattleMusic",
                         "FinishCameraTween",
                         "EndCinematicCut",
                         "FocusCamera",
                         "CancelFadePlayerAudio",
                         "ToggleHUDPanel",
                         "ShowNightVisionButton",
                         "HideNightVisionButton",
                         "Attack",
                         "Attack2",
                         "Attack3",
                         "Pee",
                         "Roar",
                         "Growl",
                         "StartAttack3",
                         "StopAttack3",
                         "SneakAttack",
                         "InstaKill",
                         "ShowPeeButton",
                         "HidePeeButton",
                         "OpenChest0",
                         "OpenChest1",
                         "OpenChest2",
                         "OpenChest3",
                         "OpenChest4",
                         "OpenChest5",
                         "OpenChest6",
                         "OpenChest7",
                         "OpenChest8",
                         "OpenChest9",
                         "OpenChest10",
                         "OpenChest11",
                         "CloseFactPanel",
                         "SetSpawnPointsActive",
                         "ReactByDistance",
                         "IncreaseStat1",
                         "IncreaseStat2",
                         "IncreaseStat3",
                         "IncreaseStat4",
                         "UpdateStat1Upgrades",
                         "UpdateStat2Upgrades",
                         "UpdateStat3Upgrades",
                         "UpdateStat4Upgrades",
                         "SubtractStatPoint",
                         "RestoreStatPoints",
                         "ShowAttributesPanel",
                         "IncreaseSkill1",
                         "IncreaseSkill2",
                         "IncreaseSkill3",
                         "IncreaseSkill4",
                         "UpdateSkill1Upgrades",
                         "UpdateSkill2Upgrades",
                         "UpdateSkill3Upgrades",
                         "UpdateSkill4Upgrades",
                         "SubtractSkillPoint",
                         "RestoreSkillPoints",
                         "LockElement",
                         "ShowSkillPanel",
                         "SelectGrowlBuff1",
                         "SelectGrowlBuff2",
                         "SelectGrowlBuff3",
                         "SelectGrowlBuff4",
                         "SelectGrowlBuff5",
                         "SelectHowlBuff1",
                         "SelectHowlBuff2",
                         "SelectHowlBuff3",
                         "SelectHowlBuff4",
                         "SelectHowlBuff5",
                         "ActivateGrowlBuff",
                         "EndActiveGrowlBuff",
                         "StartGrowlCooldown",
                         "ActivateHowlBuff",
                         "EndActiveHowlBuff",
                         "StartHowlCooldown",
                         "IncreaseBuffEffect",
                         "IncreaseBuffDuration",
                         "UpdateEffectUpgrades",
                         "UpdateDurationUpgrades",
                         "SubtractBuffPoint",
                         "RestoreBuffPoints",
                         "UnlockHowlsAndGrowls",
                         "ShowBuffPanel",
                         "ShowGrowlBuffs",
                         "ShowHowlBuffs"};
  int registered = 0;
  // The lookup below finds names that are missing from the manager; the count finds the opposite,
  // a method registered there but absent from the list. A new method therefore needs an entry in
  // the list as well, or the totals differ.
  Sim().Methods().ForEach([&](const platform::MethodTable::Entry&) { ++registered; });
  for (const char* name : names) EXPECT_NE(Sim().Methods().Find(name), nullptr) << name;
  EXPECT_EQ(registered, static_cast<int>(std::size(names)));
}

TEST_F(SimManagerTest, ARoutineScheduledByNameRunsOnTheManager) {
  auto& holder = scene->CreateObject("SpawnPoints");
  for (int i = 0; i < 2; ++i) scene->CreateObject("Point" + std::to_string(i), &holder.transform, false);
  // Has to be assigned before the routine runs, since the routine walks the children of this
  // holder.
  Sim().pools.enemySpawnPointHolder = holder;
  // Invoke() is given the name of a routine rather than of a plain method. The call must start it
  // and let it go on across frames, which is why IsRoutineRunning() is asked and not IsInvoking().
  Sim().Invoke("SetSpawnPointsActive", 0.0f);
  scene->RunFrames(1);
  EXPECT_TRUE(Sim().IsRoutineRunning("SetSpawnPointsActive"));  // one point a hundredth of a second
  EXPECT_TRUE(holder.transform.Children()[0]->gameObject.ActiveSelf());
  // Two points at a hundredth of a second each need about 0.02 s, so after 0.1 s the second point
  // is on and the routine has ended.
  scene->RunSeconds(0.1f);
  EXPECT_FALSE(Sim().IsRoutineRunning("SetSpawnPointsActive"));
  EXPECT_TRUE(holder.transform.Children()[1]->gameObject.ActiveSelf());
}

// Derives from SimFixture directly because SimManagerTest cancels all scheduled calls in SetUp(),
// and those calls are what this test looks for.
class SimManagerStart : public SimFixture {};

TEST_F(SimManagerStart, SchedulesTheLateStartAndTheWeather) {
  StartGame();
  SimManager& sim = Sim();
  EXPECT_FALSE(sim.IsInvoking("LateStartStuff"));  // ran 0.1 s after the restore
  EXPECT_TRUE(sim.IsInvoking("ChangeWeather"));
  EXPECT_TRUE(sim.IsInvoking("StartLosingHunger"));
  // Long enough for the first weather change and too short for a second, so the count must be
  // exactly 1.
  scene->RunSeconds(120.0f, 0.1f);
  EXPECT_EQ(sim.weather.weatherChanges, 1);
}

TEST_F(SimManagerTest, MeterStepCases) {
  // One row of the table: setUp changes the quiet baseline, the given number of steps runs, and
  // check compares the outcome. The text names the row in failure messages.
  struct Case {
    const char* what;
    std::function<void(SimManager&)> setUp;
    int steps;
    std::function<void(SimManager&)> check;
  };
  const Case cases[] = {
      {"hunger at 0 costs 1 health a step, without reduction",
       [](SimManager& m) {
         m.vitals.loseHunger = true;
         m.vitals.hungerAmount = 0.0f;
         // Present only to show that it has no effect here. The loss is the full 1 point a step,
         // 100 - 5 = 95; divided by 1.1 and cut to whole points, it would be 0 and health would
         // stay at 100.
         m.attributes.stat_1_EffectIncreaseAmount[0] = 10;
       },
       5, [](SimManager& m) { EXPECT_EQ(m.vitals.curHealth, 95); }},
      {"hunger drains by loseSpeed", [](SimManager& m) { m.vitals.loseHunger = true; }, 10,
       [](SimManager& m) { EXPECT_NEAR(m.vitals.hungerAmount, 0.5f - 10 * 0.00002f, 1e-6f); }},
      {"eating refills hunger by twice gainSpeed times the krill factor and stops at full",
       [](SimManager& m) {
         m.vitals.gainHunger = true;
         m.vitals.krillModifier = 2.0f;
         // Starts close enough to full for three steps to pass it. The step that does so must set
         // the meter to exactly 1 and clear the flag.
         m.vitals.hungerAmount = 0.99f;
       },
       3,
       [](SimManager& m) {
         EXPECT_FALSE(m.vitals.gainHunger);
         EXPECT_FLOAT_EQ(m.vitals.hungerAmount, 1.0f);  // 0.99 + 2 × 0.006 would pass full
       }},
      {"oxygen at 0 with health at 0 does nothing more",
       [](SimManager& m) {
         m.vitals.loseOxygen = true;
         m.vitals.oxygenAmount = 0.0f;
         m.vitals.curHealth = 0;
         // Both forms of health are zeroed so that the state is a consistent dead player. Lack of
         // oxygen must then leave the points at 0 instead of taking 3 more at each step.
         m.vitals.healthAmount = 0.0f;
       },
       4,
       [](SimManager& m) {
         EXPECT_EQ(m.vitals.curHealth, 0);
         EXPECT_FLOAT_EQ(m.vitals.healthAmount, 0.0f);
       }},
      {"oxygen at 0 costs 3 health a step, reduced by attribute 1",
       [](SimManager& m) {
         m.vitals.loseOxygen = true;
         // Attribute 1 has no bonus in this row, so two steps cost 2 * 3 and leave 94. The bonus
         // of 10 from the first row must not carry over: it would turn 3 / 1.1 into 2 points a
         // step and leave 96.
         m.vitals.oxygenAmount = 0.0f;
       },
       2, [](SimManager& m) { EXPECT_EQ(m.vitals.curHealth, 94); }},
      {"oxygen refills by energyLoseSpeed while breathing", [](SimManager&) {}, 4,
       [](SimManager& m) { EXPECT_NEAR(m.vitals.oxygenAmount, 0.5f + 4 * 0.00055f, 1e-6f); }},
      {"energy drains by energyLoseSpeed over (s1 + 10) / 10",
       [](SimManager& m) {
         m.vitals.loseEnergy = true;
         // The divisor is (10 + 10) / 10 = 2, so a step takes 0.000275 instead of 0.00055, and ten
         // steps bring 0.5 down to 0.49725.
         m.attributes.stat_1_EffectIncreaseAmount[0] = 10;
       },
       10, [](SimManager& m) { EXPECT_NEAR(m.vitals.energyAmount, 0.5f - 10 * 0.00055f / 2.0f, 1e-6f); }},
      {"empty energy stops the drain",
       [](SimManager& m) {
         m.vitals.loseEnergy = true;
         m.vitals.energyAmount = 0.0f;
       },
       1, [](SimManager& m) { EXPECT_FALSE(m.vitals.loseEnergy); }},
      // Each step adds gainSpeed / 3, takes the ceiling in points, and the slider refresh makes the
      // fraction follow the points: a point a step while below full.
      {"regeneration adds gainSpeed / 3 and rounds up to whole points",
       [](SimManager& m) { m.vitals.gainHealth = true; }, 3,
       [](SimManager& m) {
         // The points go 100, 101, 102, 103. Rounding up gains a whole point from a small
         // fraction, and the fraction is then set from the points, so the next step starts from
         // 101 / 200 and not from the smaller sum.
         EXPECT_EQ(m.vitals.curHealth, 103);
         EXPECT_FLOAT_EQ(m.vitals.healthAmount, 103.0f / 200.0f);
       }},
      {"regeneration at full caps and stops",
       [](SimManager& m) {
         m.vitals.gainHealth = true;
         // Only the fraction is set to full while the points still stand at 100. The 200 expected
         // below shows that the step derives the points from the fraction.
         m.vitals.healthAmount = 1.0f;
       },
       1,
       [](SimManager& m) {
         EXPECT_FALSE(m.vitals.gainHealth);
         EXPECT_EQ(m.vitals.curHealth, 200);
       }},
      {"a low vital starts the selected growl buff",
       [](SimManager& m) {
         m.vitals.energyAmount = 0.1f;
         // The row after this one selects the same buff for the same six steps but leaves all
         // vitals at 0.5. Together they show that the low energy triggers the buff and not the
         // selection alone.
         m.buffs.SetGrowlBuff(0);
       },
       6, [](SimManager& m) { EXPECT_TRUE(m.buffs.GrowlBuffActive(0)); }},
      {"no low vital, no growl buff", [](SimManager& m) { m.buffs.SetGrowlBuff(0); }, 6,
       [](SimManager& m) { EXPECT_FALSE(m.buffs.growlBuffIsActive); }},
      {"the collect meter fills by 0.01 and completes at 1",
       [](SimManager& m) {
         m.quests.isCollecting = true;
         // Runs 0.985, 0.995, 1.005, so the third step is the first to reach 1. It counts one
         // completion and ends the collecting.
         m.quests.collectCompletionAmount = 0.975f;
       },
       3,
       [](SimManager& m) {
         EXPECT_EQ(m.quests.collectingCompleted, 1);
         EXPECT_FALSE(m.quests.isCollecting);
       }},
      {"the collect meter decays by 0.001 and stops at its first value not above 0",
       [](SimManager& m) { m.quests.collectCompletionAmount = 0.0025f; }, 10,
       [](SimManager& m) {
         // With isCollecting off, the meter goes 0.0015, 0.0005, -0.0005 and then rests for the
         // other seven steps. It is not set back to 0, so code that reads it must allow for a
         // value slightly below.
         EXPECT_LE(m.quests.collectCompletionAmount, 0.0f);
         EXPECT_NEAR(m.quests.collectCompletionAmount, 0.0025f - 3 * 0.001f, 1e-6f);
       }},
      {"the bond meter falls by 0.002 times completed steps + 1",
       [](SimManager& m) {
         m.family.isBonding = true;
         m.family.curBondAmount = 0.5f;
         // Two completed steps make the rate 0.002 * (2 + 1) = 0.006, so five steps take 0.03 and
         // leave 0.47.
         m.family.bondCompletion = 2;
       },
       5, [](SimManager& m) { EXPECT_NEAR(m.family.curBondAmount, 0.5f - 5 * 0.006f, 1e-6f); }},
  };
  for (const Case& c : cases) {
    // Starts each row from the baseline again; without it, flags and bonuses from earlier rows
    // would leak into later ones.
    SetUp();
    c.setUp(Sim());
    Steps(c.steps);
    // Stays in force until the end of this pass of the loop, so a failure inside check is reported
    // together with the name of its row.
    SCOPED_TRACE(c.what);
    c.check(Sim());
  }
}

TEST_F(SimManagerTest, HungerAndHealthTimersFollowTheirDelays) {
  V().StopGainingHunger();
  // The delay before hunger sets in is 10 s. Checking at 9.9 s and again at 10.1 s pins it from
  // both sides.
  scene->RunSeconds(9.9f);
  EXPECT_FALSE(V().loseHunger);
  scene->RunSeconds(0.2f);
  EXPECT_TRUE(V().loseHunger);
  // Eating takes effect at once and switches the loss off, so the two hunger flags are not on
  // together.
  V().GainHunger();
  EXPECT_FALSE(V().loseHunger);
  EXPECT_TRUE(V().gainHunger);

  // Hits a second apart keep regeneration off until 3 s after the last one.
  for (int i = 0; i < 5; ++i) {
    // Each hit has to restart the 3 s delay. If only the first one counted, regeneration would
    // begin while the loop is still running and fail the check inside it.
    V().PlayerHit(1);
    scene->RunSeconds(1.0f);
    EXPECT_FALSE(V().gainHealth);
  }
  // One second has passed since the last hit, so this reaches 3.1 s, just beyond the delay.
  scene->RunSeconds(2.1f);
  EXPECT_TRUE(V().gainHealth);
}

TEST_F(SimManagerTest, DamageIsReducedByTheFirstAttributeAndTheDefenceGrowl) {
  // For damage, a bonus of 10 means a divisor of 1 + 10 / 100 = 1.1. The energy drain uses the
  // same attribute with a different scale, where 10 already halves the loss.
  Sim().attributes.stat_1_EffectIncreaseAmount[0] = 10;
  V().curHealth = 200;
  V().DamagePlayer(100, true);
  EXPECT_EQ(V().curHealth, 110);  // 100 / 1.1 = 90.9 → 90
  Sim().buffs.SetGrowlBuff(2);
  Sim().buffs.ActivateGrowlBuff();
  V().DamagePlayer(100, true);
  // The result is cut to whole points after each reduction: 90.9 becomes 90 first, then 85.5
  // becomes 85, and 110 - 85 = 25. Cutting only once at the end would give 0.95 * 90.9 = 86 and
  // leave 24, so the order matters.
  EXPECT_EQ(V().curHealth, 25);  // 0.95 × 90 = 85.5 → 85
  // Passing false takes the full 100 even though the attribute bonus and the growl buff are still
  // in place.
  V().DamagePlayer(100, false);
  EXPECT_EQ(V().curHealth, 0);  // the bar ends at empty, 75 short
  EXPECT_FLOAT_EQ(V().healthAmount, 0.0f);
  V().DamagePlayer(100, false);  // already dead: ignored
  EXPECT_EQ(V().curHealth, 0);
}

}  // namespace
}  // namespace tw::core
