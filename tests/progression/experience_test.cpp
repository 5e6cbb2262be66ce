/*
 * Checks how experience turns into levels and what a level brings: points, growth, ranks and a
 * share for the family. Most tests set the level and experience directly, then call GainExperience
 * or GainLevel and compare the manager's fields with the saved values. GainExperience raises at
 * most one level per call, and an achievement's reward can call for another level inside the
 * first, so several expected numbers depend on that order.
 */
#include "progression/experience.h"

#include <gtest/gtest.h>

#include "core/save_keys.h"
#include "core/save_slots.h"
#include "family/family.h"
#include "hud/experience_panel.h"
#include "hud/hud.h"
#include "hud/instructions.h"
#include "platform/ui/ui_label.h"
#include "player/player_controller.h"
#include "progression/achievements.h"
#include "progression/attributes.h"
#include "progression/buffs.h"
#include "support/sim_fixture.h"

namespace tw::progression {
namespace {

namespace k = core::keys;

// The expected values are whole numbers obtained from float arithmetic, so a change of precision
// or rounding can shift them by one. The mate values tested here fit 500 × (level + 1): level 99
// gives 50000.
TEST(Experience, ThresholdsInSinglePrecision) {
  const std::pair<int, int> cases[] = {{1, 1000},  {2, 1477},   {3, 2027},   {4, 2633},   {5, 3283},
                                       {10, 7019}, {20, 16091}, {50, 50505}, {99, 120146}};
  for (const auto& [level, threshold] : cases) EXPECT_EQ(Experience::ThresholdFor(level), threshold) << level;
  EXPECT_EQ(Experience::MateThresholdFor(1), 1000);
  EXPECT_EQ(Experience::MateThresholdFor(2), 1500);
  EXPECT_EQ(Experience::MateThresholdFor(99), 50000);
}

class ExperienceTest : public test::SimFixture {
 protected:
  void SetUp() override { StartGame(); }
  Experience& Xp() { return Sim().experience; }
  // A member in slot s at a level.
  void AddMember(int slot, int level) {
    // Slots count from 0 and leave out the player's own animal. Experience is set to 0 because an
    // untouched slot holds 1, which would blur the sums in the tests.
    auto& fam = Sim().family;
    fam.members[static_cast<size_t>(slot)].mateAnimal = scene->CreateObject("Member");
    fam.members[static_cast<size_t>(slot)].mateCurrentLevel = level;
    fam.members[static_cast<size_t>(slot)].mateCurExperience = 0;
  }
};

// From level 1, 5000 − 1000 leaves 4000. That is more than the next threshold of 1477, yet the
// second level waits for the next gain, where 4001 − 1477 leaves 2524.
TEST_F(ExperienceTest, AGainLargerThanTwoThresholdsRaisesOneLevelNow) {
  Xp().curExperience = 0;
  Xp().GainExperience(5000, "");
  EXPECT_EQ(Xp().curLevel, 2);
  EXPECT_EQ(Xp().curExperience, 4000);
  EXPECT_EQ(Xp().experienceToNextLevel, 1477);
  EXPECT_EQ(prefs.GetInt(k::AnimalKey(0, 0, 0, k::kWolfLevel)), 2);
  EXPECT_EQ(prefs.GetInt(k::AnimalKey(0, 0, 0, k::kWolfExperience)), 4000);
  Xp().GainExperience(1, "");
  EXPECT_EQ(Xp().curLevel, 3);
  EXPECT_EQ(Xp().curExperience, 2524);
  EXPECT_EQ(Sim().experience.panel->experienceGainLabel.Get(),
            nullptr);  // no label in this scene: nothing shown, nothing broken
}

TEST_F(ExperienceTest, TheGainLabelShowsTheAmountAndItsTextAfresh) {
  auto& label = scene->CreateObject("Gain").AddComponent<platform::UILabel>();
  Sim().experience.panel->experienceGainLabel = label;
  // The old text is longer than the new one, so leftover characters at the end would show. The
  // second gain checks the same with a shorter text and no trailing words.
  label.text = "a much longer text than any gain label shows, to be written over";
  Xp().GainExperience(150, " All Krill Eaten!");
  EXPECT_EQ(label.text, "+150 EXP All Krill Eaten!");
  Xp().GainExperience(20, "");
  EXPECT_EQ(label.text, "+20 EXP");
  EXPECT_EQ(prefs.GetInt(k::AnimalKey(0, 0, 0, k::kWolfExperience)), Xp().curExperience);
}

// Each gain is divided and rounded on its own, and the remainder is not carried over: 7 gives 1
// and 4 gives 0. Adding first would give 11 / 5 = 2.
TEST_F(ExperienceTest, FamilyMembersGetAFifthRoundedDown) {
  AddMember(1, 3);
  Xp().GainExperience(7, "");
  EXPECT_EQ(Sim().family.members[1].mateCurExperience, 1);
  Xp().GainExperience(4, "");
  EXPECT_EQ(Sim().family.members[1].mateCurExperience, 1);
  EXPECT_EQ(Sim().family.members[0].mateCurExperience, 1);  // an empty slot keeps its default
  // Member slot 1 is saved under pack index 2, because pack index 0 belongs to the starter animal.
  EXPECT_EQ(prefs.GetInt(k::AnimalKey(0, 0, 2, k::kWolfExperience)), 1);
}

// Howl 1 changes no combat modifier; it acts inside GainExperience. With no effect upgrade it adds
// 5 percent, so 100 becomes 105.
TEST_F(ExperienceTest, TheExperienceHowlAddsItsShare) {
  Sim().buffs.SetHowlBuff(1);
  Sim().buffs.ActivateHowlBuff();
  Xp().curExperience = 0;
  Xp().GainExperience(100, "");
  EXPECT_EQ(Xp().curExperience, 105);
}

// Pack index 0 is the starter. Any other index changes age on reaching level 5, to index 1, and on
// reaching level 15, to index 0.
TEST_F(ExperienceTest, OnlyANonStarterAnimalGrowsAtLevelsFiveAndFifteen) {
  Sim().saves.curPackIndex = 2;
  Xp().curLevel = 4;
  Xp().curExperience = Xp().experienceToNextLevel = Experience::ThresholdFor(4);
  Xp().GainLevel();
  EXPECT_EQ(Player().Looks().curAgeIndex, 1);
  EXPECT_EQ(prefs.GetInt(k::AnimalKey(0, 0, 2, k::kWolfAge)), 1);
  Xp().curLevel = 14;
  Xp().GainLevel();
  EXPECT_EQ(Player().Looks().curAgeIndex, 0);
  // The key is checked as well as the value, since a 0 read back does not by itself prove that the
  // age was written.
  EXPECT_TRUE(prefs.HasKey(k::AnimalKey(0, 0, 2, k::kWolfAge)));
  EXPECT_EQ(prefs.GetInt(k::AnimalKey(0, 0, 2, k::kWolfAge)), 0);

  // The starter passes the same level 5 from age index 0. Growth would have set the index to 1 and
  // stored it, so both checks would notice.
  Sim().saves.curPackIndex = 0;
  Player().Looks().curAgeIndex = 0;
  Xp().curLevel = 4;
  Xp().GainLevel();
  EXPECT_EQ(Player().Looks().curAgeIndex, 0);
  EXPECT_FALSE(prefs.HasKey(k::AnimalKey(0, 0, 0, k::kWolfAge)));
}

TEST_F(ExperienceTest, PointsFollowTheScheduleAndStopAtTheirCaps) {
  auto& attrs = Sim().attributes;
  auto& buffs = Sim().buffs;
  // Calls GainLevel directly, 29 times from level 1, so the points depend on the levels reached
  // and not on any amount of experience.
  for (int level = 1; level < 30; ++level) Xp().GainLevel();
  EXPECT_EQ(Xp().curLevel, 30);
  // Levels 3, 6, ..., 30: ten attribute points; 5, 8, ..., 29: nine buff points; 5, 10, ..., 30: six skill
  // points.
  EXPECT_EQ(attrs.availableStatPoints, 10);
  EXPECT_EQ(buffs.availableBuffPoints, 9);
  EXPECT_EQ(attrs.availableSkillPoints, 6);
  EXPECT_EQ(prefs.GetInt(k::AnimalKey(0, 0, 0, k::kAvailableStatPoints)), 10);
  // At the caps nothing more comes.
  attrs.stat_1_EffectIncreaseAmount[0] = 10;
  // The caps count points already spent together with those still available, so the fields are
  // filled until each sum sits exactly on its cap.
  attrs.stat_2_EffectIncreaseAmount[0] = 10;
  attrs.availableStatPoints = 10;       // 30 in all
  attrs.skillLevel1 = 4;                // 4 + 6 = 10
  buffs.buffEffectIncreaseAmount = 11;  // 11 + 9 = 20
  // Without the caps, levels 31 to 60 would bring ten more attribute points, ten buff points and
  // six skill points.
  for (int level = 30; level < 60; ++level) Xp().GainLevel();
  EXPECT_EQ(attrs.availableStatPoints, 10);
  EXPECT_EQ(attrs.availableSkillPoints, 6);
  EXPECT_EQ(buffs.availableBuffPoints, 9);
}

// Level 100 is the last one. Surplus experience is cut to the threshold, so the total neither runs
// on nor starts a further level.
TEST_F(ExperienceTest, AtLevelOneHundredExperienceStopsAtTheThreshold) {
  Xp().curLevel = 100;
  Xp().experienceToNextLevel = Experience::ThresholdFor(100);
  Xp().curExperience = 0;
  Xp().GainExperience(10000000, "");
  EXPECT_EQ(Xp().curLevel, 100);
  EXPECT_EQ(Xp().curExperience, Xp().experienceToNextLevel);
}

// An achievement reached in a level-up pays experience, which may level up again inside it:
// every level's points come exactly once.
TEST_F(ExperienceTest, ALevelUpInsideALevelUpGrantsEachLevelsPointsOnce) {
  // Record 8 belongs to reaching level 10, so the list must be long enough to hold it. Its reward
  // is far above the threshold of level 10, which makes sure that a second level-up starts inside
  // the first.
  Sim().achievements.gameAchievements.resize(12);
  Sim().achievements.gameAchievements[8].experienceGain = 1000000;  // level 10
  Xp().curLevel = 9;
  Xp().experienceToNextLevel = Experience::ThresholdFor(9);
  // Experience equal to the threshold is enough for a level, so a gain of 0 sets it off.
  Xp().curExperience = Xp().experienceToNextLevel;
  Xp().GainExperience(0, "");
  EXPECT_EQ(Xp().curLevel, 11);  // 10 here, 11 from the reward inside it
  // Level 10 gives a skill point, level 11 a buff point; neither twice.
  EXPECT_EQ(Sim().attributes.availableSkillPoints, 1);
  EXPECT_EQ(Sim().buffs.availableBuffPoints, 1);
  // Neither 10 nor 11 is a multiple of 3, so no attribute point is due.
  EXPECT_EQ(Sim().attributes.availableStatPoints, 0);
  EXPECT_TRUE(prefs.HasKey(k::SlotKindIndexed(0, 0, k::kAchievement, 8)));
  EXPECT_TRUE(Sim().achievements.gameAchievements[8].isCompleted);
  // The pop-up left on screen tells the level the animal stands at.
  EXPECT_NE(Sim().instructions.shareText.find("reached LVL 11!"), std::string::npos)
      << Sim().instructions.shareText;
}

TEST_F(ExperienceTest, TheTopThreeRanksAreUniqueAndTheStarterClaimsFirst) {
  // Seven entries cover ranks 0 to 6, and the list must exist before the ranks are worked out.
  Xp().possiblePackRanks.assign(7, Experience::Ranks{});
  Xp().curLevel = 80;
  AddMember(0, 80);
  AddMember(1, 80);
  AddMember(2, 80);
  AddMember(3, 12);
  Xp().RefreshRanks();
  // Entry 0 is the player's pack leader position and entry i + 1 is member slot i. Four animals
  // share level 80, so they take 6, 5 and 4 in turn, and the fourth falls to 3.
  EXPECT_EQ(Xp().packRanks[0], 6);
  EXPECT_EQ(Xp().packRanks[1], 5);
  EXPECT_EQ(Xp().packRanks[2], 4);
  EXPECT_EQ(Xp().packRanks[3], 3);  // rank 3 is not unique
  EXPECT_EQ(Xp().packRanks[4], 1);  // level 12
  EXPECT_EQ(Xp().packRanks[5], 0);  // an empty slot at level 1
  // Computed again in the same scene, every animal keeps its rank.
  const auto first = Xp().packRanks;
  // Claims from the first pass must not count against the second, or the starter would find rank 6
  // taken by itself.
  Xp().RefreshRanks();
  EXPECT_EQ(Xp().packRanks, first);
}

TEST_F(ExperienceTest, TheHighestGameLevelLooksAtEveryKind) {
  // The level is written straight to the store for a kind and pack that are not being played, so
  // the search has to read saved values and go beyond the starters.
  prefs.SetInt(k::AnimalKey(0, 7, 3, k::kWolfLevel), 44);
  prefs.SetInt(k::AnimalKey(1, 2, 0, k::kWolfLevel), 90);  // another slot does not count
  EXPECT_EQ(Xp().CheckHighestGameLevel(), 44);
}

}  // namespace
}  // namespace tw::progression
