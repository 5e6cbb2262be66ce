/*
 * Exercises the animal pools: drawing groups by kind, handing animals back, and listing spawn
 * points. Draws go through GetHumanEnemy, which reuses waiting animals before it creates new ones
 * within a kind's budget, and ReturnDinosaur puts animals back. The tests set the budgets and
 * group sizes first, then compare the groups with the counters and the waiting lists. One test
 * also sends a killed animal through the pool and compares it with a living one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/save_slots.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween_system.h"
#include "quests/quests.h"
#include "wildlife/enemy_aggressive_script.h"
#include "wildlife/enemy_behavior_controller.h"
#include "wildlife/pools.h"
#include "wildlife/spawner_fixture.h"

namespace tw::test {
namespace {

using PoolsTest = SpawnerFixture;

TEST_F(PoolsTest, BudgetCapsCreationAndReturnedAnimalsAreReusedFirst) {
  // Groups of one make the budget easy to count: the fixture allows 5 animals of a kind, so draws
  // 0 to 4 succeed and draw 5 finds nothing.
  Pool(0).minToSpawn = Pool(0).maxToSpawn = 1;
  std::vector<platform::GameObject*> out;
  for (int i = 0; i < 6; ++i) {
    auto group = sim->pools.GetHumanEnemy({0}, false);
    if (i < 5) {
      ASSERT_EQ(group.size(), 1u) << i;
      out.push_back(group[0].Get());
      EXPECT_TRUE(out.back()->ActiveSelf());
      const float s = out.back()->transform.LocalScale().x;
      EXPECT_TRUE(s >= 1.2f && s <= 1.8f) << s;
    } else {
      EXPECT_TRUE(group.empty());  // exhausted: an empty group
    }
  }
  EXPECT_EQ(Pool(0).totalSpawned, 5);
  EXPECT_EQ(sim->pools.allEnemiesList.size(), 5u);

  // Handed back as 3 then 1, against the order of creation, so the draws below can tell a
  // first-in, first-out queue from a search by age or index.
  sim->pools.ReturnDinosaur(out[3]);
  sim->pools.ReturnDinosaur(out[1]);
  EXPECT_FALSE(out[3]->ActiveSelf());
  EXPECT_EQ(Pool(0).amountInPool, 2);
  EXPECT_EQ(sim->pools.allEnemiesList.size(), 3u);
  // Oldest returned first, and nothing new is created.
  EXPECT_EQ(sim->pools.GetHumanEnemy({0}, false)[0].Get(), out[3]);
  EXPECT_EQ(sim->pools.GetHumanEnemy({0}, false)[0].Get(), out[1]);
  EXPECT_EQ(Pool(0).totalSpawned, 5);
  EXPECT_EQ(made.size(), 5u);
}

TEST_F(PoolsTest, DrawWalksForwardWithoutWrappingAndBadListsGiveNothing) {
  Pool(0).amountToPool = 0;  // kind 0 exhausted
  Pool(1).amountToPool = 1000;
  std::set<size_t> sizes;
  for (int i = 0; i < 60; ++i) {
    // The draw starts at a random position in the list. Starting at kind 1 gives its group of 3;
    // starting at kind 0, the last position, finds it exhausted and does not go back to kind 1, so
    // the size is 0. Sixty draws let both starts occur.
    auto group = sim->pools.GetHumanEnemy({1, 0}, false);
    sizes.insert(group.size());
    for (const auto& g : group) EXPECT_EQ(g->GetComponent<Controller>()->enemyIndex, 1);
  }
  // Drawing kind 1 gives a group; drawing the exhausted last position gives none.
  EXPECT_EQ(sizes, (std::set<size_t>{0, 3}));
  EXPECT_EQ(Pool(0).totalSpawned, 0);

  Pool(2).minToSpawn = Pool(2).maxToSpawn = 0;
  // In turn: no kinds at all, a negative kind, a kind past the end, and a valid kind whose group
  // size is 0.
  for (const std::vector<int>& bad : {std::vector<int>{}, {-1}, {99}, {2}})
    EXPECT_TRUE(sim->pools.GetHumanEnemy(bad, true).empty());
  EXPECT_TRUE(sim->pools.GetDinosaurs({0, 1}).empty());  // no forest pools in this scene
}

TEST_F(PoolsTest, PlayersOwnKindMayStandInBeyondItsBudget) {
  sim->saves.curAnimalIndex = 2;
  Pool(2).amountToPool = 0;
  Pool(3).amountToPool = 1000;
  int own = 0;
  for (int i = 0; i < 200; ++i) {
    auto group = sim->pools.GetHumanEnemy({3, 2}, true);
    for (const auto& g : group) own += g->GetComponent<Controller>()->enemyIndex == 2;
    // Handing each group back keeps the draws going; otherwise kind 3's budget would be used up
    // along the way.
    sim->pools.ReturnDinosaurs(group);
  }
  EXPECT_GT(own, 0);
  EXPECT_GT(Pool(2).totalSpawned, Pool(2).amountToPool);
  EXPECT_EQ(Pool(2).Available(), 0);  // all back, none of its own budget
  // Animals of kind 2 are waiting in the pool by now, yet without the flag they must not be handed
  // out.
  for (int i = 0; i < 100; ++i) {
    auto group = sim->pools.GetHumanEnemy({3, 2}, false);
    for (const auto& g : group) EXPECT_NE(g->GetComponent<Controller>()->enemyIndex, 2);
    sim->pools.ReturnDinosaurs(group);
  }
}

TEST_F(PoolsTest, AnAnimalReturnedTwiceIsPooledOnce) {
  auto group = sim->pools.GetHumanEnemy({0}, false);
  ASSERT_EQ(group.size(), 3u);
  platform::GameObject* a = group[0].Get();
  sim->pools.ReturnDinosaur(a);
  sim->pools.ReturnDinosaur(a);
  // The group still contains the animal returned twice above, so this is its third return; only
  // the other two may be added, which makes 3.
  sim->pools.ReturnDinosaurs(group);
  EXPECT_EQ(TimesPooled(a), 1);
  EXPECT_EQ(Pool(0).amountInPool, 3);
  EXPECT_EQ(Pool(0).pooledDinos.size(), 3u);
  sim->pools.ReturnDinosaur(nullptr);
}

TEST_F(PoolsTest, ACarcassHandedBackComesOutAgainAsAFreshAnimal) {
  Pool(0).minToSpawn = Pool(0).maxToSpawn = 1;
  // This one is never killed and serves as the yardstick for the reused animal at the end.
  platform::GameObject* fresh = sim->pools.GetHumanEnemy({0}, false)[0].Get();
  platform::GameObject* a = sim->pools.GetHumanEnemy({0}, false)[0].Get();
  auto* fight = a->GetComponent<wildlife::EnemyAggressiveScript>();
  auto* controller = a->GetComponent<wildlife::EnemyBehaviorController>();
  auto& tweens = platform::TweenSystem::Of(*scene);
  scene->RunSeconds(1.0f);
  fight->Killed(true);
  ASSERT_TRUE(fight->IsInvoking("Dissappear"));  // the carcass's own time out in the sea
  // Its group goes back with the carcass in it, long before the carcass would sink.
  sim->pools.ReturnDinosaur(a);
  EXPECT_FALSE(fight->IsInvoking());
  EXPECT_FALSE(controller->IsInvoking());  // no positioning rays while parked
  scene->RunSeconds(50.0f);
  EXPECT_FALSE(fight->IsSinking());
  EXPECT_FALSE(tweens.IsTweening(*a));
  // Out again, alive: placed where its spawner puts it, and it stays there as a fresh one does.
  ASSERT_EQ(sim->pools.GetHumanEnemy({0}, false)[0].Get(), a);
  const glm::vec3 at(0.0f, -10.0f, 40.0f);
  // Both start from the same place, so any difference in depth after 3 s comes from what the
  // carcass left behind, such as a sink still running.
  for (platform::GameObject* o : {fresh, a}) o->transform.SetPosition(at);
  scene->RunSeconds(3.0f);
  EXPECT_FALSE(fight->dead);
  EXPECT_NEAR(a->transform.Position().y, fresh->transform.Position().y, 0.5f);
  // Compared with the fresh animal instead of a fixed value, so a timer that living animals may
  // also have does not fail the test.
  EXPECT_EQ(fight->IsInvoking("Dissappear"),
            fresh->GetComponent<wildlife::EnemyAggressiveScript>()->IsInvoking("Dissappear"));
  EXPECT_TRUE(controller->IsInvoking("HandleConstantPositioning"));
}

TEST_F(PoolsTest, SpawnPointsAreListedAsMissionSpotsOnce) {
  platform::GameObject& holder = scene->CreateObject("SpawnPoints");
  for (int i = 0; i < 3; ++i) scene->CreateObject("Point" + std::to_string(i), &holder.transform);
  sim->pools.enemySpawnPointHolder = holder;
  sim->StartRoutine("SetSpawnPointsActive", sim->pools.SetSpawnPointsActive(false));
  scene->RunSeconds(0.5f);
  for (auto* c : holder.transform.Children()) EXPECT_FALSE(c->gameObject.ActiveSelf());
  sim->pools.SpawnEnemyPool();
  scene->RunSeconds(0.5f);
  for (auto* c : holder.transform.Children()) EXPECT_TRUE(c->gameObject.ActiveSelf());
  EXPECT_TRUE(sim->pools.spawningComplete);
  // Three points were switched off and then on; listing them in both passes would give 6.
  EXPECT_EQ(sim->quests.possibleMissionSpots.size(), 3u);
}

}  // namespace
}  // namespace tw::test
