#include "platform/physics/bullet_memory.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "physics_test_scene.h"
#include "platform/physics/physics_world_probe.h"

namespace tw::platform {
namespace {

using testing::PhysicsScene;

// Bullet's own entry points: what goes through them goes through whatever hooks Bullet holds.
void* Alloc(size_t size, int alignment = 16) { return btAlignedAlloc(size, alignment); }
void Free(void* p) { btAlignedFree(p); }

uintptr_t Address(const void* p) { return reinterpret_cast<uintptr_t>(p); }

TEST(BulletMemory, AFreedBlockComesBackForAnySizeOfItsClassOnly) {
  if (!kBulletBlocksReused) GTEST_SKIP() << "every block is a heap block of its own here";
  for (size_t i = 0; i < kBulletBlockClasses.size(); ++i) {
    SCOPED_TRACE(kBulletBlockClasses[i]);
    const size_t smallest = i == 0 ? 1 : kBulletBlockClasses[i - 1] + 1;
    void* p = Alloc(kBulletBlockClasses[i]);
    Free(p);
    void* q = Alloc(smallest);
    EXPECT_EQ(q, p);
    Free(q);
    void* next = Alloc(kBulletBlockClasses[i] + 1);  // the next class, or a block of its own
    EXPECT_NE(next, p);
    Free(next);
  }
}

// Enough blocks of a class to take several chunks, each filled to its end: none overlaps another
// or the headers (a block whose header was written over would be freed wrongly), and once freed
// they all come back with nothing more from the heap.
TEST(BulletMemory, BlocksOfAClassAreApartAndAllComeBack) {
  for (const size_t size : {size_t{1}, size_t{56}, size_t{88}, size_t{376}, size_t{512}, size_t{744}}) {
    SCOPED_TRACE(size);
    std::vector<unsigned char*> blocks;
    for (int i = 0; i < 2000; ++i) {
      auto* b = static_cast<unsigned char*>(Alloc(size));
      std::memset(b, i & 0xff, size);
      blocks.push_back(b);
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
      for (size_t k = 0; k < size; ++k) ASSERT_EQ(blocks[i][k], i & 0xff) << "block " << i << " byte " << k;
    }
    for (unsigned char* b : blocks) Free(b);
    if (!kBulletBlocksReused) continue;
    const BulletMemoryCounts before = CountBulletMemory();
    std::vector<unsigned char*> again;
    for (size_t i = 0; i < blocks.size(); ++i) again.push_back(static_cast<unsigned char*>(Alloc(size)));
    EXPECT_EQ(CountBulletMemory().refills, before.refills);
    EXPECT_EQ(CountBulletMemory().ownBlocks, before.ownBlocks);
    std::sort(blocks.begin(), blocks.end());
    std::sort(again.begin(), again.end());
    EXPECT_EQ(again, blocks);
    for (unsigned char* b : again) Free(b);
  }
}

// Every block keeps the alignment asked (and at least Bullet's 16 bytes); big blocks and blocks
// aligned past 16 bytes are heap blocks of their own, and they hold their whole size too.
TEST(BulletMemory, BlocksKeepTheirAlignmentAndBigOnesAreTheirOwn) {
  for (const size_t size : {size_t{1}, size_t{15}, size_t{56}, size_t{88}, size_t{376}, size_t{512},
                            size_t{513}, size_t{744}, size_t{769}, size_t{5000}, size_t{1} << 20}) {
    for (const int alignment : {1, 4, 8, 16, 32, 64, 128}) {
      SCOPED_TRACE(::testing::Message() << size << " bytes, aligned " << alignment);
      const BulletMemoryCounts before = CountBulletMemory();
      void* p = Alloc(size, alignment);
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(Address(p) % static_cast<uintptr_t>(std::max(alignment, 16)), 0u);
      const bool own = !kBulletBlocksReused || size > kBulletBlockClasses.back() || alignment > 16;
      EXPECT_EQ(CountBulletMemory().ownBlocks - before.ownBlocks, own ? 1u : 0u);
      std::memset(p, 0x5a, size);
      EXPECT_EQ(static_cast<unsigned char*>(p)[size - 1], 0x5a);
      Free(p);
    }
  }
  Free(nullptr);
}

TEST(BulletMemory, ABlockFreedOnAnotherThreadJoinsThatThreadsList) {
  void* p = Alloc(64);
  void* takenThere = nullptr;
  std::thread([&] {
    Free(p);
    takenThere = Alloc(64);
  }).join();
  void* q = Alloc(64);
  EXPECT_NE(q, p);
  if (kBulletBlocksReused) {
    EXPECT_EQ(takenThere, p);
  }
  Free(q);
  Free(takenThere);
}

// A pooled projectile: its body leaves the world and comes back, over and over, among others it
// touches. Its broadphase node and proxy, its pairs and contacts all come from blocks its last
// removal freed.
TEST(BulletMemory, ABodyAddedAndRemovedOverAndOverTakesNothingFromTheHeap) {
  if (!kBulletBlocksReused) GTEST_SKIP() << "every block is a heap block of its own here";
  PhysicsScene s;
  GameObject& ground = s.scene.CreateObject("ground");
  ground.transform.SetPosition({0, -0.5f, 0});
  s.Box(ground, {20, 1, 20});
  for (int i = 0; i < 4; ++i) {
    GameObject& rock = s.Object("rock", {static_cast<float>(i) - 1.5f, 0.5f, 0});
    s.Body(rock);
    s.Sphere(rock, 0.5f);
  }
  GameObject& shot = s.Object("shot", {0, 0.4f, 0.8f});
  s.Body(shot);
  s.Sphere(shot, 0.3f);
  auto cycle = [&] {
    shot.SetActive(false);
    s.scene.RunFixedSteps(1);
    shot.transform.SetPosition({0, 0.4f, 0.8f});
    shot.SetActive(true);
    s.scene.RunFixedSteps(2);
  };
  for (int i = 0; i < 20; ++i) cycle();
  const BulletMemoryCounts before = CountBulletMemory();
  for (int i = 0; i < 1000; ++i) cycle();
  EXPECT_EQ(CountBulletMemory().refills, before.refills);
  EXPECT_EQ(CountBulletMemory().ownBlocks, before.ownBlocks);
  EXPECT_GT(PhysicsWorldProbe(s.world).BulletWorld().getDispatcher()->getNumManifolds(), 0);
}

}  // namespace
}  // namespace tw::platform
