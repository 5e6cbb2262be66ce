/*
 * Covers the pack's two outward effects: the howl that answers a roar, limited by the canPackHowl
 * gate and paid for in energy, and the treat counters, which are written to the preferences as
 * they change.
 */
#include "family/pack.h"

#include <gtest/gtest.h>

#include "core/save_keys.h"
#include "core/sim_manager.h"
#include "core/vitals.h"
#include "family/family.h"
#include "platform/scene/scene.h"
#include "player/player_actions_module.h"
#include "support/sim_fixture.h"

namespace tw::family {
namespace {

namespace k = core::keys;

class PackTest : public test::SimFixture {
 protected:
  void SetUp() override { StartGame(); }
  Pack& P() { return Sim().pack; }
};

TEST_F(PackTest, TheRoarMakesAFamilyHowlOnceEveryHalfSecond) {
  // Nobody to howl: the gate stays open.
  Sim().playerActions.Roar(1.0f);
  EXPECT_TRUE(P().canPackHowl);
  // One member with a scene object is enough for the roar to be answered, which closes the gate
  // and starts the energy drain.
  Sim().family.members[2].mateAnimal = scene->CreateObject("Member");
  Sim().playerActions.Roar(1.0f);
  EXPECT_FALSE(P().canPackHowl);
  EXPECT_TRUE(Sim().vitals.loseEnergy);
  // The checks at 0.45 s and 0.55 s enclose the half second.
  scene->RunSeconds(0.45f);
  EXPECT_FALSE(P().canPackHowl);
  scene->RunSeconds(0.1f);
  EXPECT_TRUE(P().canPackHowl);
  EXPECT_FALSE(Sim().vitals.loseEnergy);
}

TEST_F(PackTest, ATreatIsCountedShownAndSavedAndABadKindIsIgnored) {
  P().GainTreat(1);
  P().GainTreat(1);
  P().GainTreat(2);
  EXPECT_EQ(P().treatCounts, (std::array<int, 3>{0, 2, 1}));
  EXPECT_EQ(prefs.GetInt(k::SlotKindIndexed(0, 0, k::kTreatCount, 1)), 2);
  for (int bad : {-1, 3}) P().GainTreat(bad);
  EXPECT_EQ(P().treatCounts, (std::array<int, 3>{0, 2, 1}));
  // Reloading shows that the counts are restored from storage and do not merely survive in memory.
  Reload();
  EXPECT_EQ(P().treatCounts, (std::array<int, 3>{0, 2, 1}));
}

}  // namespace
}  // namespace tw::family
