#include <gtest/gtest.h>

#include "core/save_keys.h"
#include "core/save_slots.h"
#include "core/vitals.h"
#include "progression/buffs.h"
#include "support/default_sea_test.h"

namespace tw::progression {
namespace {

namespace k = core::keys;

class ProgressionSeaTest : public test::DefaultSeaTest {};

// Two kinds of the same slot, each with its own health attribute and the same stored growl.
TEST_F(ProgressionSeaTest, AReloadAndAKindChangeKeepEachAnimalsGrowlAndGiveItsOwnMaximumHealth) {
  for (int kind = 0; kind < 2; ++kind) {
    prefs.SetInt(k::AnimalKey(0, kind, 0, k::kWolfLevel), 7);
    prefs.SetInt(k::AnimalKey(0, kind, 0, k::kSelectedGrowlBuffIndex), 2);
  }
  prefs.SetInt(k::AnimalKey(0, 0, 0, k::kStat1EffectIncreaseAmount), 10);
  StartDefaultSea(1);
  // The default kind: (10 / 10 + 1) × 200 × 0.9 × ((7 − 1) / 6 + 1).
  EXPECT_EQ(sim->vitals.maxHealth, 720);
  EXPECT_EQ(sim->vitals.curHealth, 720);
  EXPECT_TRUE(sim->buffs.growlBuffSelected);
  EXPECT_EQ(sim->buffs.selectedGrowlBuffIndex, 2);

  // The second kind, chosen in the menu: its own store, no health attribute (200 × 1.3 × 2).
  sim->saves.curAnimalIndex = 1;
  prefs.SetInt(k::Slot(0, k::kAnimalIndex), 1);
  sim->saves.SetupPlayerAnimal();
  scene->RunFrames(30);
  EXPECT_EQ(sim->vitals.maxHealth, 520);
  EXPECT_EQ(sim->vitals.curHealth, 520);
  EXPECT_TRUE(sim->buffs.growlBuffSelected);
  EXPECT_EQ(prefs.GetInt(k::AnimalKey(0, 1, 0, k::kSelectedGrowlBuffIndex)), 2);

  game.reset();
  scene.reset();
  StartDefaultSea(2);
  EXPECT_EQ(sim->saves.curAnimalIndex, 1);
  EXPECT_EQ(sim->vitals.maxHealth, 520);
  EXPECT_TRUE(sim->buffs.growlBuffSelected);
  EXPECT_EQ(sim->buffs.selectedGrowlBuffIndex, 2);
}

}  // namespace
}  // namespace tw::progression
