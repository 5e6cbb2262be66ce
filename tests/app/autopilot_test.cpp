#include "app/autopilot/autopilot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "app/game_host.h"
#include "app/headless_runner.h"
#include "core/save_keys.h"
#include "core/save_slots.h"
#include "core/sim_manager.h"
#include "core/vitals.h"
#include "hud/hud.h"
#include "hud/menu_panels.h"
#include "input/ui_joystick.h"
#include "platform/prefs/sqlite_preferences.h"
#include "platform/prefs/temp_dir.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_slider.h"
#include "player/player_combat.h"
#include "player/player_controller.h"
#include "progression/attributes.h"
#include "progression/buffs.h"
#include "progression/experience.h"

namespace tw::app {
namespace {

Options Headless(uint64_t seed, const std::string& prefs = ":memory:") {
  Options o;
  o.mode = Mode::Headless;
  o.prefsPath = prefs;
  o.seed = seed;
  o.autopilot = true;
  return o;
}

// A headless autopilot run as `tidewild --headless --autopilot --check-invariants` makes it.
RunReport Play(GameHost& host, uint64_t seed, double seconds, bool checkInvariants = true) {
  std::ostringstream out;
  HeadlessRunner runner(host, 60.0f, out);
  runner.SetCheckInvariants(checkInvariants);
  Autopilot pilot(seed);
  runner.SetBeforeFrame([&pilot](platform::Scene& scene) { pilot.BeforeFrame(scene); });
  return runner.Run(seconds);
}

TEST(Autopilot, PlaysAFewMinutesOfTheDefaultSeaThroughTheTouchControlsBreakingNoInvariant) {
  GameHost host(Headless(5));
  ASSERT_TRUE(host.Ok());
  const RunReport r = Play(host, 5, 4 * 60.0);
  EXPECT_EQ(r.invariantFailure, "") << "at physics step " << r.failedStep;
  EXPECT_EQ(r.physicsSteps, 4 * 60 * 50);
  const PlayStats& p = r.play;
  EXPECT_GT(p.distanceSwum, 300.0);
  EXPECT_GE(p.Meals(), 5);
  EXPECT_GE(p.experienceGained, 250);
  // The stick is held by the autopilot's finger, not set from code.
  const auto* stick = host.GetScene().Find("MoveStick")->GetComponent<input::UIJoystick>();
  EXPECT_EQ(stick->Finger(), TouchHand::kStickFinger);
  // The HUD's experience bar and label follow what was gained.
  const core::SimManager& sim = *core::SimManager::instance;
  const auto* bar = host.GetScene().Find("ExperienceSlider")->GetComponent<platform::UISlider>();
  const auto* label = host.GetScene().Find("ExperienceLabel")->GetComponent<platform::UILabel>();
  EXPECT_FLOAT_EQ(bar->Value(), static_cast<float>(sim.experience.curExperience) /
                                    static_cast<float>(sim.experience.experienceToNextLevel));
  EXPECT_EQ(label->text, hud::Hud::GetCommaString(sim.experience.curExperience) + "/" +
                             hud::Hud::GetCommaString(sim.experience.experienceToNextLevel));
}

TEST(Autopilot, TheSameSeedPlaysTheSameGame) {
  auto json = [](uint64_t seed) {
    GameHost host(Headless(seed));
    nlohmann::json j = ReportJson(Play(host, seed, 90.0, false));
    j.erase("wall");
    return j;
  };
  const nlohmann::json first = json(5);
  EXPECT_EQ(first, json(5));
  EXPECT_GT(first["distanceSwum"].get<double>(), 100.0);
  EXPECT_NE(first, json(6));
}

TEST(Autopilot, ASecondRunOnTheSameStoreContinuesTheSavedProgress) {
  const platform::testing::TempDir dir;  // its own, so runs side by side do not share a store
  ASSERT_FALSE(dir.Path().empty());
  const std::string store = dir.File("saves.db");
  PlayStats first;
  {
    GameHost host(Headless(7, store));
    ASSERT_TRUE(host.Ok());
    first = Play(host, 7, 3 * 60.0, false).play;
  }
  ASSERT_GT(first.experienceGained, 0);
  GameHost host(Headless(8, store));
  ASSERT_TRUE(host.Ok());
  for (int i = 0; i < 30; ++i) host.Frame(1.0f / 60.0f);  // names come back 0.1 s after the start
  const core::SimManager& sim = *core::SimManager::instance;
  EXPECT_EQ(sim.experience.curLevel, first.endLevel);
  EXPECT_EQ(sim.experience.curExperience, first.endExperience);
  // Nobody customised the animal, so it comes back under a new name from the list.
  const auto& names = sim.saves.randomNameList;
  EXPECT_NE(std::find(names.begin(), names.end(), sim.saves.GetPlayerName()), names.end());
  const PlayStats second = Play(host, 8, 60.0, false).play;
  EXPECT_EQ(second.startLevel, first.endLevel);
  EXPECT_GE(second.endExperience + (second.endLevel - second.startLevel) * 1000, first.endExperience);
}

TEST(Autopilot, WithALevelTenMemberInTheStoreADeathIsADeathAndARespawn) {
  const platform::testing::TempDir dir;
  ASSERT_FALSE(dir.Path().empty());
  const std::string store = dir.File("saves.db");
  {
    platform::SqlitePreferences prefs(store);
    prefs.SetInt(core::keys::SlotKindIndexed(0, 0, core::keys::kHasMate, 0), 1);
    prefs.SetInt(core::keys::AnimalKey(0, 0, 1, core::keys::kWolfLevel), 10);
  }
  GameHost host(Headless(3, store));
  ASSERT_TRUE(host.Ok());
  std::ostringstream out;
  HeadlessRunner runner(host, 60.0f, out);
  runner.SetCheckInvariants(true);
  Autopilot pilot(3);
  int frame = 0;
  runner.SetBeforeFrame([&](platform::Scene& scene) {
    pilot.BeforeFrame(scene);
    // Two deaths the sea did not bring about: a blow past full health, at 20 s and at 40 s.
    if (++frame % 1200 == 0) core::SimManager::instance->vitals.DamagePlayer(1000000, false);
  });
  const RunReport r = runner.Run(50.0);
  EXPECT_EQ(r.invariantFailure, "") << "at physics step " << r.failedStep;
  const core::SimManager& sim = *core::SimManager::instance;
  ASSERT_GE(sim.vitals.TakeOverCandidate(), 0) << "the member qualifies for the take-over";
  EXPECT_GE(r.play.deaths, 2);
  EXPECT_EQ(r.play.respawns, r.play.deaths);
  EXPECT_TRUE(sim.curPlayer->Locomotion().isAlive);
}

TEST(Autopilot, SpendsItsPointsThroughTheMenuAndItsGrowlFiresWhenAVitalRunsLow) {
  const platform::testing::TempDir dir;
  ASSERT_FALSE(dir.Path().empty());
  const std::string store = dir.File("saves.db");
  {
    platform::SqlitePreferences prefs(store);
    prefs.SetInt(core::keys::AnimalKey(0, 0, 0, core::keys::kWolfLevel), 6);
    prefs.SetInt(core::keys::AnimalKey(0, 0, 0, core::keys::kAvailableStatPoints), 2);
    prefs.SetInt(core::keys::AnimalKey(0, 0, 0, core::keys::kAvailableSkillPoints), 1);
    prefs.SetInt(core::keys::AnimalKey(0, 0, 0, core::keys::kAvailableBuffPoints), 1);
  }
  GameHost host(Headless(4, store));
  ASSERT_TRUE(host.Ok());
  const RunReport r = Play(host, 4, 60.0);
  EXPECT_EQ(r.invariantFailure, "") << "at physics step " << r.failedStep;
  core::SimManager& sim = *core::SimManager::instance;
  const auto& a = sim.attributes;
  EXPECT_EQ(a.availableStatPoints, 0);
  EXPECT_EQ(a.CurrentStat(1) + a.CurrentStat(2) + a.CurrentStat(3) + a.CurrentStat(4), 2);
  EXPECT_EQ(a.availableSkillPoints, 0);
  EXPECT_EQ(a.skillLevel1 + a.skillLevel2 + a.skillLevel3, 1);
  EXPECT_EQ(sim.buffs.availableBuffPoints, 0);
  EXPECT_EQ(sim.buffs.buffEffectIncreaseAmount, 1);
  // Level 6 opens the first growl only, and the autopilot picked it.
  EXPECT_TRUE(sim.buffs.growlBuffSelected);
  EXPECT_EQ(sim.buffs.selectedGrowlBuffIndex, 0);
  EXPECT_FALSE(sim.buffs.howlBuffSelected);
  EXPECT_EQ(r.play.pointsSpent.at("attribute"), 2);
  const hud::MenuPanels* menus = sim.hud.menus.Get();
  EXPECT_FALSE(menus && menus->hudPanel && menus->hudPanel->ActiveSelf());
  EXPECT_FALSE(host.GetScene().Find("ProgressionMenu")) << "closed again";
  // A vital runs low: the attack growl begins at the next physics step.
  const float base = sim.curPlayer->Combat().attackDamageModifier;
  sim.vitals.hungerAmount = 0.1f;
  for (int i = 0; i < 3; ++i) host.Frame(1.0f / 60.0f);  // a physics step comes every 0.02 s
  EXPECT_TRUE(sim.buffs.GrowlBuffActive(0));
  EXPECT_GT(sim.curPlayer->Combat().attackDamageModifier, base);
}

// Long: twelve minutes of game time (about a minute of wall time under the sanitizers), as the
// default sea's must-show asks: levels gained, animals killed and their bodies eaten, every
// invariant held after every physics step.
TEST(AutopilotLong, TwelveMinutesKillEatTheBodiesAndLevelUpWithEveryInvariantHeld) {
  GameHost host(Headless(9));
  ASSERT_TRUE(host.Ok());
  const RunReport r = Play(host, 9, 12 * 60.0);
  EXPECT_EQ(r.invariantFailure, "") << "at physics step " << r.failedStep;
  const PlayStats& p = r.play;
  EXPECT_GE(p.Kills(), 2);
  int bodies = 0;
  for (const auto& [food, count] : p.meals) bodies += food == "fish" || food == "krill cloud" ? 0 : count;
  EXPECT_GE(bodies, 3) << "bites of a kill's body";
  EXPECT_GE(p.Meals(), 20);
  EXPECT_GE(p.levelUps, 2);
  // A death in the last seconds of the run respawns after its end.
  EXPECT_EQ(p.respawns, p.deaths - (core::SimManager::instance->vitals.PlayerDead() ? 1 : 0));
}

}  // namespace
}  // namespace tw::app
