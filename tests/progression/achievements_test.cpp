/*
 * Tests how achievements and found facts are earned, paid, stored and restored. The fixture builds
 * the achievement rows and the fact panel in code and records the indices reported by the
 * earnedAchievement event, so a test can compare experience, stored keys, sprites and events for
 * one index. The tests start the game and then let it settle, because stored marks are applied by
 * routines that need time to run. They use slot 0 and kind 0, until one of them changes the kind.
 */
#include "progression/achievements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save_keys.h"
#include "core/save_slots.h"
#include "hud/achievement_panel.h"
#include "hud/announcement_panel.h"
#include "hud/fact_panel.h"
#include "hud/hud.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "progression/experience.h"
#include "support/sim_fixture.h"

namespace tw::progression {
namespace {

namespace k = core::keys;

// Twenty-six achievements worth 100 + index each, with a panel row each, and the fact panel.
class AchievementsTest : public test::SimFixture {
 protected:
  void BuildExtras() override {
    auto& a = Sim().achievements;
    // The record list and the panel's rows must have the same length, because row i shows
    // achievement i.
    a.gameAchievements.assign(26, {});
    for (int i = 0; i < 26; ++i) {
      a.gameAchievements[static_cast<size_t>(i)].title = "A" + std::to_string(i);
      a.gameAchievements[static_cast<size_t>(i)].experienceGain = 100 + i;
    }
    auto& tab = scene->CreateObject("AchievementTab").AddComponent<hud::AchievementPanel>();
    for (int i = 0; i < 26; ++i) {
      hud::AchievementPanel::Row row;
      auto& bg = scene->CreateObject("Bg" + std::to_string(i)).AddComponent<platform::UISprite>();
      // The red of 0.2 differs from the 0.5 of a completed row, so the marking is what a test sees
      // when it reads 0.5.
      bg.color = {0.2f, 0.4f, 0.6f, 1.0f};
      auto& star = scene->CreateObject("Star" + std::to_string(i)).AddComponent<platform::UISprite>();
      star.spriteName = "StarEmpty";
      row.backgroundSprite = bg;
      row.starSprite = star;
      row.titleLabel = scene->CreateObject("Title" + std::to_string(i)).AddComponent<platform::UILabel>();
      tab.rows.push_back(row);
    }
    a.panel = tab;
    auto& facts = scene->CreateObject("Facts").AddComponent<hud::FactPanel>();
    for (int i = 0; i < 12; ++i) {
      // Chest icons and the popup start inactive, so finding one active later shows that finding
      // or opening a fact turned it on.
      auto& icon = scene->CreateObject("Chest" + std::to_string(i), nullptr, false);
      facts.treasureChestSprites[static_cast<size_t>(i)] = icon.AddComponent<platform::UISprite>();
    }
    facts.animalFactPanel = scene->CreateObject("FactPopup", nullptr, false);
    facts.animalFactLabel = scene->CreateObject("FactText").AddComponent<platform::UILabel>();
    a.factPanel = facts;
    auto& announce = scene->CreateObject("Announcement").AddComponent<platform::UILabel>();
    Sim().hud.announcements->announcementLabel = announce;
    Sim().events.earnedAchievement = [this](int index, const std::string&) { earned.push_back(index); };
  }
  Achievements& Ach() { return Sim().achievements; }
  // The HUD's announcement label.
  platform::UILabel& Announced() { return *Sim().hud.announcements->announcementLabel; }
  bool Completed(int i) { return Ach().gameAchievements[static_cast<size_t>(i)].isCompleted; }
  hud::AchievementPanel::Row& Row(int i) { return Ach().panel->rows[static_cast<size_t>(i)]; }
  int Xp() { return Sim().experience.curExperience; }
  // After a start or a change of kind: the routines have gone through every record.
  void Settle() { scene->RunSeconds(1.5f); }

  // Indices in the order they were earned; repeats are kept, so a second payment shows up as a
  // second entry.
  std::vector<int> earned;
};

TEST_F(AchievementsTest, AStoredAchievementIsMarkedWithoutPayingAgain) {
  // The key takes slot, kind, name and index. It has to be in the store before the game starts, or
  // there would be no mark to restore.
  prefs.SetInt(k::SlotKindIndexed(0, 0, k::kAchievement, 7), 1);
  StartGame();
  Settle();
  EXPECT_TRUE(Completed(7));
  EXPECT_FALSE(Completed(6));
  EXPECT_EQ(Row(7).starSprite->spriteName, "Star");
  EXPECT_FLOAT_EQ(Row(7).backgroundSprite->color.r, 0.5f);
  EXPECT_EQ(Row(6).starSprite->spriteName, "StarEmpty");
  EXPECT_EQ(Row(6).titleLabel->text, "A6");
  const int before = Xp();
  Ach().AchievementCompleted(7);
  EXPECT_EQ(Xp(), before);
  // This covers the restore as well as the repeated call, whereas the experience check covers only
  // the call, since its starting value was read after settling.
  EXPECT_TRUE(earned.empty());
  // A new one pays once, with its text, and is kept.
  Ach().AchievementCompleted(6);
  // Achievement 6 is worth 100 + 6 = 106.
  EXPECT_EQ(Xp(), before + 106);
  EXPECT_EQ(earned, std::vector<int>{6});
  EXPECT_TRUE(prefs.HasKey(k::SlotKindIndexed(0, 0, k::kAchievement, 6)));
}

TEST_F(AchievementsTest, OnlyTheThresholdKillCountsEarn) {
  StartGame();
  Settle();
  // Of the counts 1 to 30, only 1 and 25 are thresholds here; they earn achievements 0 and 1.
  for (int n = 1; n <= 30; ++n) Ach().CheckAnimalKilledAchievement(n);
  EXPECT_EQ(earned, (std::vector<int>{0, 1}));
  // The 26th kill does not look at the 25-kill achievement again, even were it not marked.
  Ach().gameAchievements[1].isCompleted = false;
  // Flag and stored key are both cleared, since either one left behind could pass for an
  // achievement already earned and hide whether the count was looked at.
  prefs.DeleteKey(k::SlotKindIndexed(0, 0, k::kAchievement, 1));
  // The count must match exactly: 26 is past 25 and earns nothing, while 25 then earns index 1 a
  // second time.
  Ach().CheckAnimalKilledAchievement(26);
  EXPECT_FALSE(Completed(1));
  Ach().CheckAnimalKilledAchievement(25);
  EXPECT_TRUE(Completed(1));
  EXPECT_EQ(earned, (std::vector<int>{0, 1, 1}));
}

TEST_F(AchievementsTest, FactsComeInOrderAndAThirteenthPaysATenthOfTheLevel) {
  StartGame();
  Settle();
  auto& facts = *Ach().factPanel;
  Ach().OpenChest(0);  // not found yet: nothing
  EXPECT_FALSE(facts.animalFactPanel->ActiveSelf());
  // Each call finds the next fact, so after call i key i exists and key i + 1 does not. The
  // twelfth fact, at i = 11, also completes achievement 5, which must not happen earlier.
  for (int i = 0; i < 12; ++i) {
    Ach().CollectedFact({});
    EXPECT_TRUE(prefs.HasKey(k::SlotIndexed(0, k::kFossil, i))) << i;
    EXPECT_FALSE(prefs.HasKey(k::SlotIndexed(0, k::kFossil, i + 1))) << i;
    EXPECT_TRUE(facts.treasureChestSprites[static_cast<size_t>(i)]->gameObject.ActiveSelf());
    EXPECT_EQ(Completed(5), i == 11) << i;
  }
  EXPECT_EQ(Announced().text, "You found a fact!");
  EXPECT_EQ(earned, std::vector<int>{5});
  // The label keeps its last text, so it is emptied to show that the thirteenth fact announces
  // nothing.
  Announced().text.clear();
  const int before = Xp();
  // Integer division drops the remainder. The goal is read before the call, so it is the one the
  // payment is reckoned from even if the payment changes it.
  const int tenth = Sim().experience.experienceToNextLevel / 10;
  Ach().CollectedFact({});
  EXPECT_EQ(Xp(), before + tenth);
  EXPECT_EQ(Announced().text, "");
  EXPECT_EQ(earned, std::vector<int>{5});
  // Chest 3 was found in the loop, so it opens, unlike chest 0 before any fact was found.
  Ach().OpenChest(3);
  EXPECT_TRUE(facts.animalFactPanel->ActiveSelf());
  EXPECT_EQ(facts.animalFactLabel->text, Ach().animalFacts[3]);
  Ach().CloseFactPanel();
  EXPECT_FALSE(facts.animalFactPanel->ActiveSelf());
}

// Facts belong to the slot and achievements to the slot and kind. A change of kind keeps the
// scene: the kind played before must leave neither its marks nor its ranks behind.
TEST_F(AchievementsTest, AChangeOfKindSharesTheFactsButNotTheAchievements) {
  StartGame();
  // Seven ranks, indices 0 to 6. Refreshing at level 80 takes the last one, which gives the change
  // of kind something to undo.
  Sim().experience.possiblePackRanks.assign(7, Experience::Ranks{});
  Sim().experience.curLevel = 80;
  Sim().experience.RefreshRanks();
  ASSERT_FALSE(Sim().experience.possiblePackRanks[6].isAvailable);  // taken by the level-80 starter
  Settle();
  Ach().CollectedFact({});
  Ach().CollectedFact({});
  Ach().CheckAnimalKilledAchievement(1);
  ASSERT_TRUE(Completed(0));

  // The live index and the stored one are both changed, so the setup finds kind 1 whichever of
  // them it reads.
  Sim().saves.curAnimalIndex = 1;
  prefs.SetInt(k::Slot(0, k::kAnimalIndex), 1);
  Sim().saves.SetupPlayerAnimal();
  Settle();
  EXPECT_FALSE(Completed(0));
  EXPECT_EQ(Row(0).starSprite->spriteName, "StarEmpty");
  EXPECT_TRUE(Sim().experience.possiblePackRanks[6].isAvailable);
  const int before = Xp();
  Ach().CheckAnimalKilledAchievement(1);
  EXPECT_TRUE(Completed(0));
  // The new kind earns the same achievement afresh and is paid 100 + 0, although kind 0 was
  // already paid for it.
  EXPECT_EQ(Xp(), before + 100);
  EXPECT_TRUE(prefs.HasKey(k::SlotKindIndexed(0, 1, k::kAchievement, 0)));
  EXPECT_EQ(earned, (std::vector<int>{0, 0}));

  // Loaded afresh as the new kind, the slot's facts are found and only its own marks stand.
  prefs.DeleteKey(k::SlotKindIndexed(0, 1, k::kAchievement, 0));
  // Kind 0 still has its key for achievement 0 while kind 1 has lost its own, so a load that read
  // the wrong kind would set the mark.
  Reload();
  Settle();
  EXPECT_TRUE(Ach().chestsFound[0]);
  EXPECT_TRUE(Ach().chestsFound[1]);
  EXPECT_FALSE(Ach().chestsFound[2]);
  EXPECT_FALSE(Completed(0));
  // Facts 0 and 1 were restored from the slot, so the next one found is index 2.
  Ach().CollectedFact({});
  EXPECT_TRUE(prefs.HasKey(k::SlotIndexed(0, k::kFossil, 2)));
}

}  // namespace
}  // namespace tw::progression
