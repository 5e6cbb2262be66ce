/*
 * Tests spawners that hand out animals when the player's volume reaches them and take them back
 * some time after it leaves. The tests move the player between near and far points and run the
 * scene past the ten-second wait. They then check the spawner's group, its active flag and the
 * pools. Ownership is the shared thread: animals and prey sources can pass from one spawner to
 * another, and a spawner may take back only what is still its own. The last test mixes visits,
 * kills and waits at random and checks these rules after each step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "platform/scene/scene.h"
#include "platform/tween/tween_system.h"
#include "wildlife/krill_script.h"
#include "wildlife/pools.h"
#include "wildlife/prey.h"
#include "wildlife/spawner_fixture.h"

namespace tw::test {
namespace {

using ProximityEnemySpawnerTest = SpawnerFixture;

// The player's volume has radius 40 and a spawner's 10, so they touch when the centres are less
// than 50 apart. From a spawner at z 0, this point is 300 away and the next one 30.
const glm::vec3 kFar(0, -10, -300);
const glm::vec3 kNear(0, -10, -30);  // the volume reaches the spawner; the animals are out of reach

// A set, so two groups compare equal even if the animals were handed out in a different order.
std::set<platform::GameObject*> Objects(const wildlife::ProximityEnemySpawner& s) {
  std::set<platform::GameObject*> out;
  for (const auto& r : s.myDinos) out.insert(r.Get());
  return out;
}

TEST_F(ProximityEnemySpawnerTest, PlayerVolumeHandsOutAGroupAndItGoesBackTenSecondsAfterLeaving) {
  Spawner& s = MakeSpawner("Spawner", glm::vec3(0, -10, 0), {0});
  MovePlayer(kFar);
  EXPECT_FALSE(s.isActive);
  MovePlayer(kNear);
  ASSERT_TRUE(s.isActive);
  ASSERT_EQ(s.myDinos.size(), 3u);
  const auto group = Objects(s);
  for (platform::GameObject* a : group) {
    const glm::vec3 d = a->transform.Position() - glm::vec3(0, -10, 0);
    EXPECT_LE(std::abs(d.x), 5.0f);
    EXPECT_LE(std::abs(d.y), 1.0f);
    EXPECT_EQ(a->GetComponent<Controller>()->owningSpawner.Get(), &s);
    EXPECT_EQ(a->GetComponent<Controller>()->myPackDinos.size(), 3u);
  }

  // Away and back within 10 s: the same group stays.
  MovePlayer(kFar);
  // Six seconds is inside the wait. The 20 s after coming back then run well past the moment the
  // group would have gone, which shows that the first departure no longer counts.
  scene->RunSeconds(6.0f);
  MovePlayer(kNear);
  scene->RunSeconds(20.0f);
  EXPECT_TRUE(s.isActive);
  EXPECT_EQ(Objects(s), group);

  // Away for good: returned after 10 s, and reused on the next visit.
  MovePlayer(kFar);
  // Checked at 9 s and at 10.5 s, on either side of the ten-second limit.
  scene->RunSeconds(9.0f);
  EXPECT_TRUE(s.isActive);
  scene->RunSeconds(1.5f);
  EXPECT_FALSE(s.isActive);
  EXPECT_TRUE(s.myDinos.empty());
  for (platform::GameObject* a : group) EXPECT_EQ(TimesPooled(a), 1);
  EXPECT_TRUE(sim->pools.allEnemiesList.empty());
  MovePlayer(kNear);
  EXPECT_EQ(Objects(s), group);
  // Two visits with a group of 3 each, but only 3 animals created: the second group came from the
  // pool.
  EXPECT_EQ(made.size(), 3u);
}

TEST_F(ProximityEnemySpawnerTest, BusyGroupIsRecheckedEveryTenSecondsUntilIdle) {
  Spawner& s = MakeSpawner("Spawner", glm::vec3(0, -10, 0), {0});
  MovePlayer(kNear);
  ASSERT_EQ(s.myDinos.size(), 3u);
  auto* carried = s.myDinos[0]->GetComponent<Controller>();
  // One grabbed animal is enough to hold back all three.
  carried->isGrabbed = true;
  MovePlayer(kFar);
  scene->RunSeconds(45.0f);
  EXPECT_TRUE(s.isActive);
  EXPECT_EQ(s.myDinos.size(), 3u);
  carried->isGrabbed = false;
  // Checks fall near 10, 20, 30 and 40 s, and the animal is let go at 45 s. The next one, near 50
  // s, finds the group idle, so 20.5 s leaves room for one more.
  scene->RunSeconds(20.5f);
  EXPECT_FALSE(s.isActive);
  EXPECT_EQ(Pool(0).amountInPool, 3);
}

TEST_F(ProximityEnemySpawnerTest, AnimalTakenToTheDenLeavesTheGroup) {
  Spawner& s = MakeSpawner("Spawner", glm::vec3(0, -10, 0), {0});
  MovePlayer(kNear);
  ASSERT_EQ(s.myDinos.size(), 3u);
  platform::GameObject* denned = s.myDinos[1].Get();
  // An animal in the den is no longer the spawner's to return: it stays active and out of the
  // pool, while the other two go back.
  denned->GetComponent<Controller>()->isInDen = true;
  MovePlayer(kFar);
  scene->RunSeconds(12.0f);
  EXPECT_FALSE(s.isActive);
  EXPECT_TRUE(denned->ActiveSelf());
  EXPECT_EQ(TimesPooled(denned), 0);
  EXPECT_EQ(Pool(0).amountInPool, 2);
}

// A carcass that sank back into its pool may be out again with another spawner when its first
// spawner hands its group back: that spawner must leave it alone.
TEST_F(ProximityEnemySpawnerTest, SpawnerReturnsOnlyAnimalsItStillOwns) {
  // A budget of 3 is used up by A's group, so the one animal B can get is the carcass returned
  // below.
  Pool(0).amountToPool = 3;
  Spawner& a = MakeSpawner("A", glm::vec3(0, -10, 0), {0});
  Spawner& b = MakeSpawner("B", glm::vec3(300, -10, 0), {0});
  MovePlayer(kNear);
  ASSERT_EQ(a.myDinos.size(), 3u);
  platform::GameObject* carcass = a.myDinos[0].Get();
  sim->pools.ReturnDinosaur(carcass);  // as a sunk carcass does
  a.isActive = true;
  Pool(0).minToSpawn = Pool(0).maxToSpawn = 1;
  MovePlayer(glm::vec3(300, -10, -30));  // leaves A, reaches B
  ASSERT_EQ(b.myDinos.size(), 1u);
  EXPECT_EQ(b.myDinos[0].Get(), carcass);
  // Long enough for A's ten-second wait to end. A drew the carcass first, but its owner is now B,
  // so A must leave it active and unpooled.
  scene->RunSeconds(11.0f);
  EXPECT_FALSE(a.isActive);
  EXPECT_TRUE(carcass->ActiveSelf());
  EXPECT_EQ(TimesPooled(carcass), 0);
  EXPECT_EQ(carcass->GetComponent<Controller>()->owningSpawner.Get(), &b);
}

TEST_F(ProximityEnemySpawnerTest, SpawnerSwitchesOffOnlyPreySourcesItStillHolds) {
  Spawner& a = MakeSpawner("A", glm::vec3(0, -10, 0), {0});
  Spawner& b = MakeSpawner("B", glm::vec3(300, -10, 0), {0});
  platform::GameObject& cloud = scene->CreateObject("Krill", nullptr, false);
  sim->prey.krillCloudObjects.push_back(cloud);
  a.isActive = true;
  // The handing out is done by hand here: take the cloud, claim it for the spawner, switch it on.
  // The claim is what later tells A and B apart, since both hold the same object.
  a.myKrill = sim->prey.GetKrillCloud();
  ASSERT_EQ(a.myKrill.Get(), &cloud);
  sim->prey.Claim(cloud, &a);
  cloud.SetActive(true);
  // Once off, the cloud is free to be given out again, so B receives the same one while A still
  // refers to it.
  cloud.SetActive(false);  // eaten up and gone
  b.isActive = true;
  b.myKrill = sim->prey.GetKrillCloud();
  ASSERT_EQ(b.myKrill.Get(), &cloud);
  sim->prey.Claim(cloud, &b);
  cloud.SetActive(true);
  // A lets go of its reference but may not switch the cloud off, because the later claim is B's.
  // B's own call then does.
  a.DeactivateSpawner();
  EXPECT_TRUE(cloud.ActiveSelf());
  EXPECT_EQ(a.myKrill.Get(), nullptr);
  b.DeactivateSpawner();
  EXPECT_FALSE(cloud.ActiveSelf());
}

TEST_F(ProximityEnemySpawnerTest, EmptyListsAndMissingTemplatesLeaveAnActiveEmptySpawner) {
  Spawner& s = MakeSpawner("Empty", glm::vec3(0, -10, 0), {});
  Spawner& t = MakeSpawner("NoTemplate", glm::vec3(0, -10, 10), {0});
  // The fixture creates objects just for names that begin with "Kind", so this name yields null.
  // The extras are switched on as well, though the test supplies nothing to make them from.
  Pool(0).dinoPrefab = "Nothing";
  t.spawnEgg = t.spawnFishSchool = t.spawnKrill = true;
  MovePlayer(kNear);
  EXPECT_TRUE(s.isActive);
  EXPECT_TRUE(s.myDinos.empty());
  EXPECT_TRUE(t.isActive);
  EXPECT_TRUE(t.myDinos.empty());
  MovePlayer(kFar);
  // An empty group has nothing that could be busy, so both spawners close at the first check after
  // ten seconds.
  scene->RunSeconds(11.0f);
  EXPECT_FALSE(s.isActive);
  EXPECT_FALSE(t.isActive);
}

// Many visits, kills and sunk carcasses: at every step no animal waits twice, a waiting animal
// is inactive, and an animal out with a spawner is that spawner's alone.
TEST_F(ProximityEnemySpawnerTest, LongRunKeepsEveryAnimalInOnePlace) {
  std::vector<Spawner*> spawners;
  for (int i = 0; i < 3; ++i)
    spawners.push_back(&MakeSpawner("S" + std::to_string(i), glm::vec3(100.0f * i, -10, 0), {0, 1, 2}));
  // A failed ASSERT leaves only this lambda, not the test, so the run goes on and later calls can
  // report further failures.
  auto check = [&] {
    std::map<platform::GameObject*, int> owners;
    for (Spawner* s : spawners) {
      for (const auto& r : s->myDinos) {
        auto* c = r->GetComponent<Controller>();
        // A spawner's list may still name an animal that has since moved on, so an animal is
        // counted only where the spawner is also its owner.
        if (c->owningSpawner.Get() == s) ++owners[r.Get()];
      }
    }
    for (platform::GameObject* a : made) {
      const int pooled = TimesPooled(a);
      ASSERT_LE(pooled, 1) << a->name;
      if (pooled) {
        ASSERT_FALSE(a->ActiveSelf()) << a->name;
        ASSERT_EQ(owners[a], 0) << a->name;
        // Nothing of a death waits in the pool to run on the next animal handed out.
        ASSERT_FALSE(a->GetComponent<wildlife::EnemyAggressiveScript>()->IsInvoking()) << a->name;
        ASSERT_FALSE(a->GetComponent<Controller>()->IsInvoking()) << a->name;
        ASSERT_FALSE(platform::TweenSystem::Of(*scene).IsTweening(*a)) << a->name;
      } else if (a->ActiveSelf() && !a->GetComponent<wildlife::EnemyAggressiveScript>()->dead) {
        // A living animal that is out must not carry a sink over from an earlier death.
        ASSERT_FALSE(a->GetComponent<wildlife::EnemyAggressiveScript>()->IsSinking()) << a->name;
      }
      ASSERT_LE(owners[a], 1) << a->name;
    }
    // The counter is kept apart from the waiting list, so the two could drift; kinds 0 to 2 are
    // the ones these spawners use.
    for (int k = 0; k < 3; ++k) ASSERT_EQ(Pool(k).amountInPool, static_cast<int>(Pool(k).pooledDinos.size()));
  };
  platform::Random& rnd = scene->random;
  for (int visit = 0; visit < 16; ++visit) {
    const int at = rnd.Range(0, 2);
    // Spawners stand 100 apart and the volumes meet below 50, so a visit reaches one spawner at a
    // time.
    MovePlayer(glm::vec3(100.0f * at, -10, -30));
    check();
    // Kill one of the group now and then; its carcass sinks once the player is gone.
    Spawner* s = spawners[static_cast<size_t>(at)];
    if (!s->myDinos.empty() && rnd.Chance(0.5f)) {
      auto* fight = s->myDinos[0]->GetComponent<wildlife::EnemyAggressiveScript>();
      // A carcass can still be in the group from before, and it must not be killed a second time.
      if (!fight->dead) fight->Killed(true);
    }
    for (int step = 0; step < 4; ++step) {
      scene->RunSeconds(3.0f);
      check();
    }
    MovePlayer(kFar);
    for (int step = 0; step < 8; ++step) {
      // Eight waits of 1 to 8 s make an absence of 8 to 64 s, so the next visit may come before
      // the group has gone back or long after.
      scene->RunSeconds(rnd.Range(1.0f, 8.0f));
      check();
    }
  }
  MovePlayer(kFar);
  // Two minutes without a visit let the last waits and sinkings end, after which each animal
  // created must be waiting exactly once.
  scene->RunSeconds(120.0f);
  check();
  for (platform::GameObject* a : made) EXPECT_EQ(TimesPooled(a), 1) << a->name;
}

}  // namespace
}  // namespace tw::test
