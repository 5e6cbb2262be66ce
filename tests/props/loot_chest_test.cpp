#include <gtest/gtest.h>

#include <array>

#include "camera/camera_cuts.h"
#include "core/sim_manager.h"
#include "hud/achievement_panel.h"
#include "hud/fact_panel.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_label.h"
#include "progression/achievements.h"
#include "props/collectable_fossil.h"
#include "props/loot_chests.h"
#include "props/random_loot_chest.h"
#include "support/default_sea_test.h"
#include "support/sim_fixture.h"
#include "world/sea_floor.h"

namespace tw::props {
namespace {

// The chest's template as a prepared copy: asleep, with its three reward icons.
class LootChestTest : public test::SimFixture {
 protected:
  void BuildExtras() override {
    Sim().lootChests.randomChestPrefab = "Chest";
    Sim().prepare = [this](const std::string& name) -> platform::GameObject* {
      if (name != "Chest") return nullptr;
      platform::GameObject& o = scene->CreateObject(name, nullptr, false);
      auto& chest = o.AddComponent<RandomLootChest>();
      for (auto& icon : chest.rewardIcons) icon = scene->CreateObject("Icon", &o.transform, false);
      return &o;
    };
    toucher = &scene->CreateObject("PlayerBody");
    toucher->tag = "Player";
    touch = &toucher->AddComponent<platform::SphereCollider>();
  }
  platform::GameObject* Chest() { return Sim().lootChests.randomChestObject.Get(); }
  RandomLootChest& Loot() { return *Chest()->GetComponent<RandomLootChest>(); }
  void Touch() { Loot().OnTriggerEnter(*touch); }

  platform::GameObject* toucher = nullptr;
  platform::SphereCollider* touch = nullptr;
};

TEST_F(LootChestTest, APlacementOverNothingShowsNoChestAndBlocksNoOther) {
  StartGame();
  Sim().lootChests.GetRandomChest({3.0f, -60.0f, 4.0f});  // under the floor: the ray finds nothing
  ASSERT_NE(Chest(), nullptr);
  EXPECT_FALSE(Chest()->ActiveSelf());
  Sim().lootChests.GetRandomChest({5.0f, -10.0f, 6.0f});
  EXPECT_TRUE(Chest()->ActiveSelf());
  EXPECT_EQ(Chest()->transform.Position(), glm::vec3(5.0f, -40.0f, 6.0f));
  Sim().lootChests.GetRandomChest({50.0f, -10.0f, 60.0f});  // out already: stays
  EXPECT_EQ(Chest()->transform.Position(), glm::vec3(5.0f, -40.0f, 6.0f));
  EXPECT_EQ(ObjectsNamed("Chest"), 1);
}

TEST_F(LootChestTest, AnOpenChestIgnoresATouchAndClosesThenGoes) {
  StartGame();
  Sim().lootChests.GetRandomChest({5.0f, -10.0f, 6.0f});
  int opened = 0;
  Sim().events.openedLootChest = [&opened](int) { ++opened; };
  Touch();
  EXPECT_TRUE(Loot().active);
  EXPECT_TRUE(Sim().cameraCuts.InCut());
  const int reward = Loot().myChestType;
  platform::GameObject* icon = Loot().rewardIcons[static_cast<size_t>(reward)].Get();
  EXPECT_TRUE(icon->ActiveSelf());
  for (int i = 0; i < 20; ++i) Touch();
  EXPECT_EQ(opened, 1);
  scene->RunSeconds(5.1f);
  EXPECT_FALSE(icon->ActiveSelf());
  scene->RunSeconds(10.0f);  // closed at 15 s
  EXPECT_FALSE(Loot().active);
  EXPECT_TRUE(Chest()->ActiveSelf());
  Touch();  // closed but not yet gone: opens again
  EXPECT_EQ(opened, 2);
  scene->RunSeconds(5.0f);  // 5 s after the first closing it is gone all the same
  EXPECT_FALSE(Chest()->ActiveSelf());
  // Gone, the next spawner may place it again.
  Sim().lootChests.GetRandomChest({20.0f, -10.0f, 6.0f});
  EXPECT_TRUE(Chest()->ActiveSelf());
}

TEST_F(LootChestTest, EachRewardComesAThirdOfTheTime) {
  StartGame();
  Sim().lootChests.GetRandomChest({5.0f, -10.0f, 6.0f});
  std::array<int, 3> drawn{};
  Sim().events.openedLootChest = [&drawn](int reward) { ++drawn[static_cast<size_t>(reward)]; };
  constexpr int kDraws = 3000;
  for (int i = 0; i < kDraws; ++i) {
    Touch();
    Loot().CancelInvoke();
    Loot().active = false;
  }
  for (int n : drawn) EXPECT_NEAR(n, kDraws / 3, 90) << drawn[0] << " " << drawn[1] << " " << drawn[2];
  // The facts were handed out in turn until none was left.
  EXPECT_TRUE(Sim().achievements.chestsFound[11]);
}

using LootChestSeaTest = test::DefaultSeaTest;

// In the default sea the chest lands on the sand, and the player swimming into it opens it.
TEST_F(LootChestSeaTest, TheChestLandsOnTheFloorAndOpensAtTheTouch) {
  StartDefaultSea(3);
  sim->lootChests.GetRandomChest({40.0f, -5.0f, 40.0f});
  platform::GameObject* chest = sim->lootChests.randomChestObject.Get();
  ASSERT_NE(chest, nullptr);
  ASSERT_TRUE(chest->ActiveSelf());
  EXPECT_LT(chest->transform.Position().y, -10.0f);
  auto* loot = chest->GetComponent<RandomLootChest>();
  ASSERT_NE(loot, nullptr);
  EXPECT_FALSE(loot->active);
  player->transform.SetPosition(chest->transform.Position() + glm::vec3(0.0f, 1.5f, 0.0f));
  scene->RunFrames(5);
  EXPECT_TRUE(loot->active);
}

// The sea's achievements each have a row of the tab, the facts their chest icons, and the twelve
// fossils lie on the sand.
TEST_F(LootChestSeaTest, TheSeaHoldsTheAchievementsTheFactsAndTheirFossils) {
  StartDefaultSea(1);
  const auto& a = sim->achievements;
  ASSERT_GE(a.gameAchievements.size(), 26u);
  ASSERT_NE(a.panel.Get(), nullptr);
  ASSERT_EQ(a.panel->rows.size(), a.gameAchievements.size());
  for (const auto& row : a.panel->rows) {
    EXPECT_NE(row.starSprite.Get(), nullptr);
    EXPECT_NE(row.backgroundSprite.Get(), nullptr);
  }
  // The tab shows each record's own title: the texts live once, in the records.
  for (size_t i = 0; i < a.gameAchievements.size(); ++i) {
    EXPECT_FALSE(a.gameAchievements[i].title.empty()) << i;
    ASSERT_NE(a.panel->rows[i].titleLabel.Get(), nullptr) << i;
    EXPECT_EQ(a.panel->rows[i].titleLabel->text, a.gameAchievements[i].title) << i;
  }
  ASSERT_NE(a.factPanel.Get(), nullptr);
  for (const auto& icon : a.factPanel->treasureChestSprites) EXPECT_NE(icon.Get(), nullptr);
  const auto* floor = scene->Find("SeaFloor")->GetComponent<world::SeaFloor>();
  std::array<int, 12> fossils{};
  scene->ForEachObject([&](const platform::GameObject& o) {
    const auto* fossil = o.GetComponent<CollectableFossil>();
    if (!fossil || fossil->index < 0 || fossil->index >= 12) return;
    ++fossils[static_cast<size_t>(fossil->index)];
    const glm::vec3 at = o.transform.Position();
    EXPECT_NEAR(at.y, floor->HeightAt(at.x, at.z), 1.0f) << o.name;
  });
  for (int n : fossils) EXPECT_EQ(n, 1);
}

}  // namespace
}  // namespace tw::props
