/*
 * Tests the attribute and skill points of an animal: how level-ups grant them, how they are spent,
 * what they change in health and combat, and how they come back after a load. The fixture starts
 * the game for each test. Tests then set levels and points directly on Attributes, act through
 * buttons or methods, and compare the live fields with stored keys and the text on screen. Stored
 * values belong to one animal, picked by the last of the three numbers given to AnimalKey.
 */
#include "progression/attributes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/save_keys.h"
#include "core/save_slots.h"
#include "core/vitals.h"
#include "hud/instructions.h"
#include "hud/menu_tabs.h"
#include "platform/ui/ui_button.h"
#include "player/player_combat.h"
#include "player/player_controller.h"
#include "player/player_looks.h"
#include "progression/buffs.h"
#include "progression/experience.h"
#include "progression/progression_fixture.h"

namespace tw::progression {
namespace {

namespace k = core::keys;

class AttributesTest : public test::ProgressionFixture {
 protected:
  // The game is already running when a test body begins, so a test that needs stored values at
  // load time writes them and then calls Reload.
  void SetUp() override { StartGame(); }
  Attributes& A() { return Sim().attributes; }
  // A touch on a button of the screen, which must be shown to answer, and the frame that shows
  // what it opened.
  void Press(const std::string& button) {
    Find(button)->GetComponent<platform::UIButton>()->Click();
    scene->RunFrames(1);
  }
  // Looks at the whole chain of parents, so a tab inside a closed menu counts as hidden even if it
  // is active itself.
  bool Shown(const std::string& name) { return Find(name)->ActiveInHierarchy(); }
};

TEST_F(AttributesTest, TheStatsButtonOpensTheScreenAndItsTabsTakeTurns) {
  EXPECT_FALSE(Shown("ProgressionMenu"));
  Press("StatsButton");
  EXPECT_TRUE(Shown("AttributesTab"));
  Press("SkillsTabButton");
  EXPECT_TRUE(Shown("SkillsTab"));
  EXPECT_FALSE(Shown("AttributesTab"));
  Press("BuffsTabButton");
  EXPECT_TRUE(Shown("BuffsTab"));
  EXPECT_FALSE(Shown("SkillsTab"));
  Press("CloseMenuButton");
  EXPECT_FALSE(Shown("ProgressionMenu"));
}

// Each increase button costs one point and raises one level up to its cap; without a point, at
// the cap, or (for the fourth skill) before the third, it does nothing and writes nothing.
TEST_F(AttributesTest, CapsAndCostsOfEveryIncreaseButton) {
  enum class What { Stat, Skill };
  struct Case {
    What what;
    // Counted from 1, as in the object names and the stored keys.
    int index;
    int level;
    int points;
    int skill3;  // the third skill's level, which the fourth needs
    int levelAfter;
    int pointsAfter;
  };
  // Attribute 2 at level 9 with one point reaches the cap of 10 and spends it, while attribute 3
  // at 10 keeps both its points. Skill 3 stops at 3 and skill 4 at 1 with points left over. With
  // one point, skill 4 stays at 0 while skill 3 is at 0, and rises to 1 once skill 3 is at 1.
  const Case cases[] = {
      {What::Stat, 1, 0, 0, 0, 0, 0},  {What::Stat, 2, 9, 1, 0, 10, 0}, {What::Stat, 3, 10, 2, 0, 10, 2},
      {What::Stat, 4, 3, 3, 0, 4, 2},  {What::Skill, 1, 0, 0, 0, 0, 0}, {What::Skill, 2, 2, 1, 0, 3, 0},
      {What::Skill, 3, 3, 1, 3, 3, 1}, {What::Skill, 4, 0, 1, 0, 0, 1}, {What::Skill, 4, 0, 1, 1, 1, 0},
      {What::Skill, 4, 1, 2, 1, 1, 2},
  };
  for (const Case& c : cases) {
    // The store is emptied before the game starts again, so a key found after the press was not
    // left by an earlier case.
    prefs.DeleteAll();
    SetUp();
    const bool stat = c.what == What::Stat;
    const std::string n = std::to_string(c.index);
    SCOPED_TRACE((stat ? "attribute " : "skill ") + n + " at " + std::to_string(c.level) + " with " +
                 std::to_string(c.points) + " points");
    const std::string key =
        k::AnimalKey(0, 0, 0, stat ? "Stat_" + n + "_EffectIncreaseAmount" : "Skill_" + n + "_Level");
    // A reference and not a copy: the starting level is written through it, and after the press it
    // reads the live field. Element 0 belongs to the animal being played.
    int& level = stat ? A().StatLevels(c.index)[0]
                      : (c.index == 1   ? A().skillLevel1
                         : c.index == 2 ? A().skillLevel2
                         : c.index == 3 ? A().skillLevel3
                                        : A().skillLevel4);
    // When the case is about skill 3, level already refers to this field, so c.level alone sets
    // it.
    if (c.index != 3 || stat) A().skillLevel3 = c.skill3;
    level = c.level;
    (stat ? A().availableStatPoints : A().availableSkillPoints) = c.points;
    Press("StatsButton");
    // The menu opens on the attributes, so a skill's button can be pressed only after its tab is
    // chosen.
    if (!stat) Press("SkillsTabButton");
    Press((stat ? "IncreaseStat" : "IncreaseSkill") + n + "Button");
    EXPECT_EQ(level, c.levelAfter);
    EXPECT_EQ(stat ? A().availableStatPoints : A().availableSkillPoints, c.pointsAfter);
    // A refused press must leave the key absent. The starting level went into the field only, so
    // it was not stored either.
    if (c.levelAfter == c.level) {
      EXPECT_FALSE(prefs.HasKey(key));
      continue;
    }
    EXPECT_EQ(prefs.GetInt(key), c.levelAfter);
    const std::string pointsKey = stat ? "AvailableStatPoints" : "AvailableSkillPoints";
    EXPECT_EQ(prefs.GetInt(k::AnimalKey(0, 0, 0, pointsKey)), c.pointsAfter);
    EXPECT_EQ(Text(stat ? "StatPointsLabel" : "SkillPointsLabel"), "+" + std::to_string(c.pointsAfter));
    if (stat) {
      EXPECT_EQ(Lit("Stat" + n + "Level", 10), c.levelAfter);
      EXPECT_EQ(Text("Stat" + n + "Amount"), "+" + std::to_string(c.levelAfter));
    } else {
      // The second argument matches the skill's cap: 3 levels for the first three, 1 for the
      // fourth.
      EXPECT_EQ(Lit("Skill" + n + "Level", c.index == 4 ? 1 : 3), c.levelAfter);
      EXPECT_TRUE(Shown("Skill" + n + "Button"));
    }
  }
}

// Level-ups grant points while what was bought and what is unspent stays under each kind's cap:
// 30 attribute levels, 10 levels of the first three skills, 20 buff upgrades.
TEST_F(AttributesTest, LevelUpsGrantPointsOnlyUnderTheirCaps) {
  struct Case {
    int level;
    int bought, unspent;    // of the kind the level grants
    int stat, skill, buff;  // points granted
  };
  // Level 3 grants an attribute point, 10 a skill point, 11 a buff point and 4 none of them. With
  // 29 attribute levels bought and none unspent the sum is below 30, so a point comes; 28 bought
  // and 2 unspent make 30, so none does. The skill and buff rows do the same around 10 and 20.
  const Case cases[] = {{3, 29, 0, 1, 0, 0},  {3, 28, 2, 0, 0, 0},  {10, 9, 0, 0, 1, 0}, {10, 8, 2, 0, 0, 0},
                        {11, 19, 0, 0, 0, 1}, {11, 18, 2, 0, 0, 0}, {4, 0, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    prefs.DeleteAll();
    SetUp();
    auto& buffs = Sim().buffs;
    const bool stat = c.level == 3;
    const bool skill = c.level == 10;
    // The levels bought, filled row by row.
    for (int k = 1, left = stat ? c.bought : 0; k <= 4; ++k, left -= 10)
      A().StatLevels(k)[0] = std::clamp(left, 0, 10);
    // Nine bought levels become 3, 3 and 3, and eight become 3, 3 and 2. The clamp turns a
    // negative remainder into 0, as in the loop above, where 29 gives 10, 10, 9 and 0. Inside both
    // loops k is the row number and hides the namespace alias k.
    for (int k = 1, left = skill ? c.bought : 0; k <= 3; ++k, left -= 3)
      (k == 1 ? A().skillLevel1 : k == 2 ? A().skillLevel2 : A().skillLevel3) = std::clamp(left, 0, 3);
    if (c.level == 11) {
      // Effect and duration share one cap, so 19 upgrades are split into 10 and 9.
      buffs.buffEffectIncreaseAmount = std::min(c.bought, 10);
      buffs.buffDurationIncreaseAmount = c.bought - buffs.buffEffectIncreaseAmount;
    }
    A().availableStatPoints = stat ? c.unspent : 0;
    A().availableSkillPoints = skill ? c.unspent : 0;
    buffs.availableBuffPoints = c.level == 11 ? c.unspent : 0;
    Sim().experience.HandleIncreasingPoints(c.level);
    // All three balances are checked in every case, so a level that grants the wrong kind of point
    // fails too.
    EXPECT_EQ(A().availableStatPoints, (stat ? c.unspent : 0) + c.stat);
    EXPECT_EQ(A().availableSkillPoints, (skill ? c.unspent : 0) + c.skill);
    EXPECT_EQ(buffs.availableBuffPoints, (c.level == 11 ? c.unspent : 0) + c.buff);
  }
}

TEST_F(AttributesTest, HealthRaisesTheMaximumAtOnceAndTheOthersTheirModifiers) {
  A().availableStatPoints = 4;
  const int health = Sim().vitals.curHealth;
  A().IncreaseStat(1);
  EXPECT_EQ(Sim().vitals.maxHealth, 220);  // (1 / 10 + 1) × 200 at level 1
  // The maximum goes from 200 to 220, but the current health is not filled up with it.
  EXPECT_EQ(Sim().vitals.curHealth, health);
  A().IncreaseStat(2);
  A().IncreaseStat(3);
  A().IncreaseStat(4);
  EXPECT_EQ(Sim().vitals.maxHealth, 220);
  const auto& combat = Player().Combat();
  // Three attributes move four modifiers, so one of them feeds two. A single level adds 0.01 to
  // damage, attack speed and run speed, and 0.1 to the critical chance.
  EXPECT_FLOAT_EQ(combat.attackDamageModifier, 1.01f);
  EXPECT_FLOAT_EQ(combat.attackSpeedModifier, 1.01f);
  EXPECT_FLOAT_EQ(combat.runSpeedModifier, 1.01f);
  EXPECT_FLOAT_EQ(combat.critChanceModifier, 1.1f);
}

TEST_F(AttributesTest, TheFirstSkillOffersTheShareAndFixesTheElementPageForGood) {
  // A copy of the first page makes page index 1 valid; an index past the last page would leave the
  // element unstored.
  A().skillPages.push_back(A().skillPages.front());
  A().curMenuElementIndex = 1;
  A().availableSkillPoints = 3;
  A().IncreaseSkill(2);
  EXPECT_EQ(Sim().instructions.shareTitle, "ABILITY UNLOCKED!");
  EXPECT_EQ(Sim().instructions.shareText, "I unlocked the Quick Recovery ability for my Shark!");
  EXPECT_EQ(prefs.GetInt(k::AnimalKey(0, 0, 0, k::kElementIndex)), 1);
  EXPECT_EQ(Player().Looks().curElementIndex, 1);
  EXPECT_EQ(Player().Combat().ability2Level, 1);
  // The menu turns back to page 0, yet the next skill bought must leave the stored element at 1.
  A().curMenuElementIndex = 0;
  A().IncreaseSkill(3);
  EXPECT_EQ(prefs.GetInt(k::AnimalKey(0, 0, 0, k::kElementIndex)), 1);
  // Skill 3 has its first level by now, which the fourth needs, and the last of the three points
  // pays for it.
  A().IncreaseSkill4();
  EXPECT_EQ(Sim().instructions.shareText, "I unlocked the TIDAL SURGE ability for my Shark!");
  // The icons follow the page, as the restore after a load shows them.
  A().RestoreSkillPoints();
  EXPECT_EQ(SpriteOf("Skill3Button"), "skill1Icon3");
  EXPECT_EQ(Text("Skill4Title"), "TIDAL SURGE");
}

TEST_F(AttributesTest, AnElementPagePastTheScenesPagesBuysNoFourthSkillAndStoresNoElement) {
  A().curMenuElementIndex = 5;  // one page in this scene
  A().availableSkillPoints = 2;
  // Points and the third skill are both in order, so the page index is the one thing left to
  // refuse the purchase.
  A().skillLevel3 = 1;
  A().IncreaseSkill4();
  EXPECT_EQ(A().skillLevel4, 0);
  EXPECT_EQ(A().availableSkillPoints, 2);
  // An ordinary skill can still be bought on such a page; only the element goes unstored.
  A().IncreaseSkill(1);
  EXPECT_EQ(A().skillLevel1, 1);
  EXPECT_FALSE(prefs.HasKey(k::AnimalKey(0, 0, 0, k::kElementIndex)));
  // Page 5 has no icons to offer, so the restore must leave the button's sprite as it was.
  const std::string icon = SpriteOf("Skill1Button");
  A().RestoreSkillPoints();
  EXPECT_EQ(SpriteOf("Skill1Button"), icon);
}

TEST_F(AttributesTest, AReloadBringsBackEveryAnimalsLevelsAndTheHealthTheyGive) {
  prefs.SetInt(k::AnimalKey(0, 0, 0, k::kWolfLevel), 7);
  prefs.SetInt(k::AnimalKey(0, 0, 0, k::kStat1EffectIncreaseAmount), 10);
  prefs.SetInt(k::AnimalKey(0, 0, 0, k::kStat3EffectIncreaseAmount), 99);  // past the cap: read as 10
  prefs.SetInt(k::AnimalKey(0, 0, 0, k::kAvailableStatPoints), 2);
  // Animal 2 is not the one being played, but its level must still be loaded, into its own
  // element.
  prefs.SetInt(k::AnimalKey(0, 0, 2, k::kStat2EffectIncreaseAmount), 4);
  prefs.SetInt(k::AnimalKey(0, 0, 0, k::kSkill1Level), 2);
  prefs.SetInt(k::AnimalKey(0, 0, 0, k::kAvailableSkillPoints), 1);
  Reload();
  EXPECT_EQ(A().stat_1_EffectIncreaseAmount[0], 10);
  EXPECT_EQ(A().stat_3_EffectIncreaseAmount[0], 10);
  EXPECT_EQ(A().stat_2_EffectIncreaseAmount[2], 4);
  EXPECT_EQ(A().availableStatPoints, 2);
  EXPECT_EQ(Text("StatPointsLabel"), "+2");
  EXPECT_EQ(Lit("Stat1Level", 10), 10);
  // (10 / 10 + 1) × 200 × ((7 − 1) / 6 + 1), and the animal starts at full health.
  EXPECT_EQ(Sim().vitals.maxHealth, 800);
  EXPECT_EQ(Sim().vitals.curHealth, 800);
  EXPECT_FLOAT_EQ(Player().Combat().runSpeedModifier, 1.1f);
  EXPECT_EQ(A().skillLevel1, 2);
  EXPECT_EQ(Player().Combat().ability1Level, 2);
  EXPECT_TRUE(Shown("Skill1Button"));
  // Skill 2 has no stored level, so its button stays hidden, while skill 1 with two levels is
  // shown.
  EXPECT_FALSE(Shown("Skill2Button"));
  EXPECT_EQ(Text("SkillPointsLabel"), "+1");
}

TEST_F(AttributesTest, APointForAFamilySlotIsStoredForItsAnimalOnly) {
  // Slot n stands at position n + 1 of this list, so slot 0 is animal 3.
  Sim().saves.packIndexOrganization = {0, 3, 1, 2, 4, 5};
  A().AddStatPoint(0);
  A().AddSkillPoint(0);
  EXPECT_EQ(prefs.GetInt(k::AnimalKey(0, 0, 3, k::kAvailableStatPoints)), 1);
  EXPECT_EQ(prefs.GetInt(k::AnimalKey(0, 0, 3, k::kAvailableSkillPoints)), 1);
  // The point for animal 3 went to the store and must not appear in the balance of the animal
  // being played.
  EXPECT_EQ(A().availableStatPoints, 0);
  // An index of -1 means the animal being played, whose live balance and label change at once.
  A().AddStatPoint(-1);
  EXPECT_EQ(A().availableStatPoints, 1);
  EXPECT_EQ(Text("StatPointsLabel"), "+1");
  // Slots 0 to 4 take positions 1 to 5 of the six entries, so 5 is past the end and must change
  // nothing.
  A().AddStatPoint(5);  // no such slot
  EXPECT_EQ(A().availableStatPoints, 1);
}

}  // namespace
}  // namespace tw::progression
