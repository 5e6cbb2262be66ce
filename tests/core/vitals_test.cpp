/*
 * Checks how the player's health, energy, hunger, thirst and oxygen respond to damage, healing,
 * death and respawn. The tests start a game, set the fields of Vitals directly, then call its
 * methods or advance the simulated clock and read the outcome. Several delays are pinned by
 * running to just before and just after the moment they fall due, so changing a delay in Vitals
 * means changing the durations here as well. Deaths and respawns are counted through the callbacks
 * in the simulation's events.
 */
#include "core/vitals.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/save_slots.h"
#include "core/sim_manager.h"
#include "family/family.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/scene.h"
#include "platform/sky/sky_system.h"
#include "player/player_controller.h"
#include "progression/attributes.h"
#include "progression/buffs.h"
#include "support/sim_fixture.h"

namespace tw::core {
namespace {

class VitalsTest : public test::SimFixture {
 protected:
  void SetUp() override {
    StartGame();
    // Set after StartGame so that these values replace whatever the start gave. With a maximum of
    // 1000, a loss of 100 points is exactly 0.1 of healthAmount.
    v().maxHealth = 1000;
    v().curHealth = 1000;
  }
  // Returns a reference into the running simulation, so writes through it change the state that
  // the next step works on.
  Vitals& v() { return Sim().vitals; }
  // A member in a family slot, alive and following.
  void Member(int slot, int level, bool following = true) {
    auto& fam = Sim().family;
    // The slot is not range-checked, and a negative one would wrap to a huge index; the tests pass
    // 0 to 4.
    const auto i = static_cast<size_t>(slot);
    fam.members[i].mateAnimal = scene->CreateObject("Member" + std::to_string(slot));
    fam.members[i].mateCurrentLevel = level;
    fam.members[i].mateAliveStatus = true;
    fam.members[i].mateIsFollowing = following;
  }
};

// One hit and its expected result: s1 is the first attribute's amount, effect feeds the buff
// strength, and dealt is the health lost out of 1000.
struct ReductionCase {
  const char* name;
  int s1;
  bool growl2;
  int effect;
  bool canReduce;
  int hit;
  int dealt;
};

class VitalsReductionTest : public VitalsTest, public ::testing::WithParamInterface<ReductionCase> {};

TEST_P(VitalsReductionTest, DamageIsReducedByTheFirstAttributeAndTheGrowlBuff) {
  const ReductionCase& c = GetParam();
  Sim().attributes.stat_1_EffectIncreaseAmount[0] = c.s1;
  Sim().buffs.buffEffectIncreaseAmount = c.effect;
  // The growl kind has to be chosen before it is activated. Kind 2 takes 5 plus half the effect
  // off in percent, on top of the attribute: 10 + 5 turns a hit of 100 into 85, and 0 + 5 + 10 / 2
  // turns it into 90. With canReduce false neither counts and all 100 land.
  if (c.growl2) {
    Sim().buffs.SetGrowlBuff(2);
    Sim().buffs.ActivateGrowlBuff();
  }
  v().DamagePlayer(c.hit, c.canReduce);
  EXPECT_EQ(v().curHealth, 1000 - c.dealt);
  // The fraction has to follow the points in the same call, with no step run in between: 85 dealt
  // leaves 915 points and 0.915.
  EXPECT_FLOAT_EQ(v().healthAmount, static_cast<float>(1000 - c.dealt) / 1000.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, VitalsReductionTest,
                         ::testing::Values(ReductionCase{"Attribute10", 10, false, 0, true, 100, 90},
                                           ReductionCase{"Attribute10Growl2", 10, true, 0, true, 100, 85},
                                           ReductionCase{"Growl2Effect10", 0, true, 10, true, 100, 90},
                                           ReductionCase{"NoReduction", 10, true, 0, false, 100, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

// Candidates are added one at a time so that each rule decides alone: level, lowest slot on a tie,
// following, alive. The result is a slot index, or -1 when nobody qualifies.
TEST_F(VitalsTest, TheStrongestFollowingMemberOfLevelFiveOrMoreTakesOver) {
  EXPECT_EQ(v().TakeOverCandidate(), -1);
  Member(0, 4);  // never, however strong the others are not
  EXPECT_EQ(v().TakeOverCandidate(), -1);
  Member(1, 12);
  Member(3, 12);
  EXPECT_EQ(v().TakeOverCandidate(), 1);  // equal levels: the lowest slot
  Member(4, 13, false);                   // not following
  EXPECT_EQ(v().TakeOverCandidate(), 1);
  Member(2, 13);
  // Slot 2 has the highest level among the followers, yet slot 1 stays the choice until slot 2 is
  // alive again.
  Sim().family.members[2].mateAliveStatus = false;
  EXPECT_EQ(v().TakeOverCandidate(), 1);
  Sim().family.members[2].mateAliveStatus = true;
  EXPECT_EQ(v().TakeOverCandidate(), 2);
}

// The counters run on across both passes, so the first expects 1 and the second 2. The second pass
// also relies on the first respawn having restored the player to full health.
TEST_F(VitalsTest, ADeathDiesUnlessControlChangesHandsWhileTheTakeOverIsAShell) {
  int deaths = 0;
  int respawns = 0;
  Sim().events.playerDied = [&deaths] { ++deaths; };
  Sim().events.playerRespawned = [&respawns] { ++respawns; };
  Member(1, 12);
  // Without a valid candidate here, the deaths below would prove nothing about the take-over.
  ASSERT_EQ(v().TakeOverCandidate(), 1);
  // A fall never swaps; a fight death whose take-over leaves control where it was dies too.
  for (bool fight : {false, true}) {
    if (fight) {
      v().DamagePlayer(5000, false);
    } else {
      v().PlayerKilled(false);
    }
    EXPECT_EQ(deaths, fight ? 2 : 1);
    EXPECT_FALSE(Player().Locomotion().isAlive) << fight;
    EXPECT_TRUE(Sim().IsInvoking("ResetGame")) << fight;
    EXPECT_TRUE(Sim().family.members[1].mateAliveStatus) << "the member does not die in the player's place";
    // Five seconds outlast the wait before the scheduled ResetGame, so the respawn has happened by
    // the next check.
    scene->RunSeconds(5.0f);
    EXPECT_EQ(respawns, fight ? 2 : 1);
    EXPECT_TRUE(Player().Locomotion().isAlive);
    EXPECT_EQ(v().curHealth, v().maxHealth);
  }
}

// Each hit has to push the pending regeneration back. A call left over from the first hit would
// fall due about three seconds in, while later hits are still landing, and would turn gainHealth
// on inside the loop.
TEST_F(VitalsTest, TenHitsASecondApartKeepRegenerationOffUntilThreeSecondsAfterTheLast) {
  for (int hit = 0; hit < 10; ++hit) {
    v().PlayerHit(10);
    scene->RunSeconds(1.0f);
    EXPECT_FALSE(v().gainHealth) << hit;
  }
  // One second has already passed since the last hit, so this reaches 2.9 s and the next run 3.1
  // s, on either side of the 3 s delay.
  scene->RunSeconds(1.9f);
  EXPECT_FALSE(v().gainHealth);
  scene->RunSeconds(0.2f);
  EXPECT_TRUE(v().gainHealth);
  const int before = v().curHealth;
  scene->RunSeconds(1.0f);
  EXPECT_GT(v().curHealth, before);
}

TEST_F(VitalsTest, LeavingTheWaterDrainsOxygenAndBreathingAgainSchedulesRegeneration) {
  // Points and fraction are separate fields, so a test that starts from partial health sets both
  // to agree: 500 of 1000 is 0.5.
  v().curHealth = 500;
  v().healthAmount = 0.5f;
  v().SetAnimalUnderwater(true);  // a kind that breathes under water leaves it
  Steps(100);
  // Oxygen drains at three times energyLoseSpeed per step. The tolerance absorbs the rounding of
  // 100 small float subtractions.
  EXPECT_NEAR(v().oxygenAmount, 1.0f - 100 * 3 * v().energyLoseSpeed, 1e-4f);
  EXPECT_FALSE(Sim().IsInvoking("GainHealth"));
  v().SetAnimalUnderwater(false);
  EXPECT_TRUE(Sim().IsInvoking("GainHealth"));
  // The wait after surfacing is the same three seconds as after a hit: still off at 2.9 s, on at
  // 3.1 s.
  scene->RunSeconds(2.9f);
  EXPECT_FALSE(v().gainHealth);
  scene->RunSeconds(0.2f);
  EXPECT_TRUE(v().gainHealth);
}

// The meter is a pointer to a member of Vitals, which lets one test body drive any of the float
// meters. The lambdas given for run capture nothing, as a plain function pointer requires.
struct MeterEndCase {
  const char* name;
  float Vitals::*meter;
  float start;
  void (*run)(Vitals&);  // sets the meter moving
  float end;
};

class VitalsMeterEndTest : public VitalsTest, public ::testing::WithParamInterface<MeterEndCase> {};

TEST_P(VitalsMeterEndTest, AMovingMeterStopsAtItsEndInsteadOfPassingIt) {
  const MeterEndCase& c = GetParam();
  v().*c.meter = c.start;
  c.run(v());
  // The range is checked after every step, because a meter that overshoots and is corrected a step
  // later would still pass the final comparison.
  for (int i = 0; i < 40; ++i) {
    Steps(1);
    ASSERT_GE(v().*c.meter, 0.0f) << "step " << i;
    ASSERT_LE(v().*c.meter, 1.0f) << "step " << i;
  }
  EXPECT_FLOAT_EQ(v().*c.meter, c.end);
  EXPECT_LE(v().curHealth, v().maxHealth);
}

// The starting values lie just short of the end they move towards, so 40 steps are enough to reach
// it and to show that the meter then stays there.
INSTANTIATE_TEST_SUITE_P(Cases, VitalsMeterEndTest,
                         ::testing::Values(MeterEndCase{"EnergyFilling", &Vitals::energyAmount, 0.999f,
                                                        [](Vitals& v) { v.gainEnergy = true; }, 1.0f},
                                           MeterEndCase{"EnergyDraining", &Vitals::energyAmount, 0.0003f,
                                                        [](Vitals& v) { v.loseEnergy = true; }, 0.0f},
                                           MeterEndCase{"HungerFilling", &Vitals::hungerAmount, 0.999f,
                                                        [](Vitals& v) {
                                                          // Draining is switched off first so that filling is
                                                          // the only movement of the hunger meter under test.
                                                          v.loseHunger = false;
                                                          v.gainHunger = true;
                                                        },
                                                        1.0f},
                                           MeterEndCase{"OxygenDraining", &Vitals::oxygenAmount, 0.001f,
                                                        [](Vitals& v) { v.loseOxygen = true; }, 0.0f},
                                           MeterEndCase{"OxygenFilling", &Vitals::oxygenAmount, 0.9999f,
                                                        [](Vitals& v) { v.loseOxygen = false; }, 1.0f},
                                           MeterEndCase{"HealthRegenerating", &Vitals::healthAmount, 0.9999f,
                                                        [](Vitals& v) {
                                                          v.curHealth = 999;
                                                          v.gainHealth = true;
                                                        },
                                                        1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Neither heal clamps: 1000 + 50 gives 1050, and the instant heal adds 300 more for 0.2 energy.
// Only a regeneration step brings both the points and the fraction back to the maximum, and it
// then switches itself off.
TEST_F(VitalsTest, LifestealAndTheInstantHealPassTheMaximumUntilRegenerationCapsIt) {
  v().LifestealHealthGain(50);
  EXPECT_EQ(v().curHealth, 1050);
  EXPECT_GT(v().healthAmount, 1.0f);
  // At this skill level StartHealing heals in one go, so isHealing is false straight after the
  // call although StopHealing is still scheduled.
  Sim().attributes.skillLevel3 = 3;
  v().energyAmount = 0.5f;
  v().StartHealing();
  EXPECT_EQ(v().curHealth, 1350);
  EXPECT_FLOAT_EQ(v().energyAmount, 0.3f);
  EXPECT_FALSE(v().isHealing);
  EXPECT_TRUE(Sim().IsInvoking("StopHealing"));
  v().GainHealth();
  Steps(1);
  EXPECT_FLOAT_EQ(v().healthAmount, 1.0f);
  EXPECT_EQ(v().curHealth, 1000);
  EXPECT_FALSE(v().gainHealth);
}

TEST_F(VitalsTest, TheChannelledHealRunsFiveSecondsAndAHitEndsItAtOnce) {
  v().curHealth = 500;
  v().healthAmount = 0.5f;
  v().StartHealing();
  EXPECT_TRUE(v().isHealing);
  EXPECT_TRUE(v().loseEnergy);
  Steps(10);
  // A lower bound only, since other regeneration may add to the heal. Completion grows by 0.006 a
  // step, so ten steps give 0.06.
  EXPECT_GE(v().healthAmount, 0.5f + 10 * v().gainSpeed - 1e-4f);
  EXPECT_NEAR(v().healCompletionAmount, 10 * 0.006f, 1e-4f);
  scene->RunSeconds(5.0f);
  EXPECT_FALSE(v().isHealing);
  // The second heal is started only to be broken off: the hit has to clear both the flag and the
  // progress without any step in between.
  v().StartHealing();
  v().PlayerHit(10);
  EXPECT_FALSE(v().isHealing);
  EXPECT_FLOAT_EQ(v().healCompletionAmount, 0.0f);
}

TEST_F(VitalsTest, WithoutEnergyActionsAreRefusedWithTheSound) {
  auto& audio = scene->CreateObject("ManagerAudio").AddComponent<platform::AudioSource>();
  v().managerAudio = audio;
  v().outOfEnergySound = std::make_shared<const platform::AudioClip>(platform::AudioClip{"no_energy", 1.0f});
  // HasEnergy is more than a query, because a refusal also plays the sound. The values 0.5 and
  // 0.01 merely lie on either side of its threshold and do not pin it.
  v().energyAmount = 0.5f;
  EXPECT_TRUE(v().HasEnergy());
  EXPECT_TRUE(audio.OneShots().empty());
  v().energyAmount = 0.01f;
  EXPECT_FALSE(v().HasEnergy());
  ASSERT_EQ(audio.OneShots().size(), 1u);
  EXPECT_EQ(audio.OneShots()[0].clip->name, "no_energy");
  // A drink spends energy for half a second.
  v().DrinkWater(2.0f);
  EXPECT_TRUE(v().loseEnergy);
  scene->RunSeconds(0.6f);
  EXPECT_FALSE(v().loseEnergy);
}

TEST_F(VitalsTest, TheRespawnFourAndAHalfSecondsAfterDeathRestoresTheVitals) {
  Sim().saves.playerSpawnPoint->transform.SetPosition({0, -30, 0});
  v().energyAmount = 0.2f;
  v().hungerAmount = 0.1f;
  v().DamagePlayer(5000, false);
  EXPECT_LE(v().curHealth, 0);
  // The two runs stop at 4.4 s and 4.6 s, around the respawn at 4.5 s.
  scene->RunSeconds(4.4f);
  EXPECT_LE(v().curHealth, 0);
  scene->RunSeconds(0.2f);
  EXPECT_EQ(v().curHealth, v().maxHealth);
  EXPECT_FLOAT_EQ(v().healthAmount, 1.0f);
  // Hunger and thirst come back at half, while health and energy come back full.
  EXPECT_FLOAT_EQ(v().hungerAmount, 0.5f);
  EXPECT_FLOAT_EQ(v().thirstAmount, 0.5f);
  EXPECT_FLOAT_EQ(v().energyAmount, 1.0f);
  EXPECT_EQ(Player().transform.Position(), glm::vec3(0, -30, 0));
  EXPECT_TRUE(Sim().IsInvoking("StartLosingHunger"));
  // Day light at 30 below: 1.2 - (10 / 180).
  if (Sim().sky) {
    // That is about 1.1444. The check is skipped when the simulation has no sky.
    EXPECT_NEAR(Sim().sky->dayLightIntensity, 1.2f - 10.0f / 180.0f, 1e-5f);
  }

  // Oxygen and the meter flags are left as they are.
  v().oxygenAmount = 0.3f;
  v().loseOxygen = true;
  v().gainHunger = true;
  v().loseEnergy = true;
  // Called directly, without a death, so that nothing but the reset itself could touch the values
  // set above.
  v().ResetGame();
  EXPECT_FLOAT_EQ(v().oxygenAmount, 0.3f);
  EXPECT_TRUE(v().loseOxygen && v().gainHunger && v().loseEnergy);
}

TEST_F(VitalsTest, AStarvedBodyNeitherHealsNorDiesAgainBeforeItsOneRespawn) {
  int deaths = 0;
  int respawns = 0;
  Sim().events.playerDied = [&deaths] { ++deaths; };
  Sim().events.playerRespawned = [&respawns] { ++respawns; };
  v().hungerAmount = 0.0f;
  v().loseHunger = true;
  // One point of 1000 matches the fraction 0.001, so the first starving step is already fatal.
  v().curHealth = 1;
  v().healthAmount = 0.001f;
  Steps(1);  // hunger at 0 takes the last point
  ASSERT_EQ(deaths, 1);
  v().GainHealth();  // as a regeneration call due after the last hit would
  // The dead body goes through 100 more steps with hunger still at zero and regeneration
  // requested. Health must not rise, and playerDied must not fire again.
  Steps(100);
  EXPECT_LE(v().curHealth, 0);
  EXPECT_FLOAT_EQ(v().healthAmount, 0.0f);
  EXPECT_EQ(deaths, 1);
  scene->RunSeconds(5.0f);
  EXPECT_EQ(respawns, 1);
  EXPECT_EQ(v().curHealth, v().maxHealth);
}

TEST_F(VitalsTest, RespawnAsAnotherAnimalKeepsItsMemberWhileTheTakeOverIsAShellAndGathersTheFamily) {
  Member(0, 8);
  // The first entry is 2 instead of 0, which makes this a respawn as an animal other than the
  // starter.
  Sim().saves.packIndexOrganization = {2, 0, 1, 3, 4, 5};  // the starter stands in slot 0
  v().ResetGame();
  // Control did not change hands, so the starter in slot 0 is nobody's death.
  EXPECT_EQ(Sim().saves.packIndexOrganization[0], 2);
  EXPECT_TRUE(Sim().family.members[0].mateAliveStatus);
  const glm::vec3 p = Player().transform.Position();
  const glm::vec3 m = Sim().family.members[0].mateAnimal->transform.Position();
  EXPECT_FLOAT_EQ(m.y, -40.0f);
  // The offset is bounded on each axis separately, so a member may stand up to about 2.83 away
  // diagonally.
  EXPECT_LE(std::abs(m.x - p.x), 2.0f);
  EXPECT_LE(std::abs(m.z - p.z), 2.0f);
}

}  // namespace
}  // namespace tw::core
