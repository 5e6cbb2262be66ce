/*
 * Checks the generated sea floor: repeatable heights per seed, depths at known spots, and a
 * collider that agrees with them. The fixture holds a scene with a physics world and a den object,
 * which Make hands to each floor as a cove. The tests then read heights or cast rays at the
 * result.
 */
#include "world/sea_floor.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/terrain_collider.h"
#include "platform/scene/scene.h"

namespace tw::world {
namespace {

class SeaFloorTest : public ::testing::Test {
 protected:
  SeaFloor& Make(int seed) {
    // Created inactive, because switching the object on generates the floor, and the seed,
    // resolution and coves must be in place by then.
    auto& o = scene.CreateObject("SeaFloor", nullptr, false);
    auto& f = o.AddComponent<SeaFloor>();
    f.seed = seed;
    f.resolution = 121;
    f.coves.push_back(den);
    o.SetActive(true);  // generates
    return f;
  }
  // Must stay declared first: members are initialized in order, and physics and den both use the
  // scene.
  platform::Scene scene;
  platform::PhysicsWorld& physics = scene.AddSystem<platform::PhysicsWorld>(scene);
  platform::GameObject& den = [this]() -> platform::GameObject& {
    auto& d = scene.CreateObject("Den");
    d.transform.SetPosition({-200, -40, 150});
    return d;
  }();
};

TEST_F(SeaFloorTest, TheSameSeedGivesTheSameSeaAndAnotherSeedAnother) {
  const auto a = Make(5).Heights();
  const auto b = Make(5).Heights();
  const auto c = Make(6).Heights();
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST_F(SeaFloorTest, ShelfDeepIslandsAndCoves) {
  SeaFloor& f = Make(1);
  const auto& h = f.Heights();
  const float lowest = *std::min_element(h.begin(), h.end());
  const float highest = *std::max_element(h.begin(), h.end());
  EXPECT_LT(lowest, -250.0f);                         // deep water far out
  EXPECT_GT(highest, 0.0f);                           // islands above the water line
  EXPECT_LT(f.HeightAt(0, 0), -5.0f);                 // the middle is under water
  // The den sits at y -40 and the floor 2 below it, still level 10 units off in x and 5 in z.
  EXPECT_NEAR(f.HeightAt(-200, 150), -42.0f, 1e-3f);  // flat under the den
  EXPECT_NEAR(f.HeightAt(-190, 145), -42.0f, 1e-3f);
  EXPECT_FLOAT_EQ(f.HeightAt(5000, 0), f.deepDepth);  // outside the grid
}

TEST_F(SeaFloorTest, TheColliderIsTheFloorItDescribes) {
  SeaFloor& f = Make(2);
  scene.RunFixedSteps(1);
  for (const glm::vec2 p :
       {glm::vec2(0, 0), glm::vec2(100, -40), glm::vec2(-200, 150), glm::vec2(350, 300)}) {
    platform::RaycastHit hit;
    // The y of p is world z. From y 100 the ray can reach down to -900, and the assert ends the
    // test on a miss, before hit is read.
    ASSERT_TRUE(physics.Raycast({p.x, 100.0f, p.y}, {0, -1, 0}, hit, 1000.0f)) << p.x << "," << p.y;
    // Between grid points the collider's triangles and the bilinear height differ a little.
    EXPECT_NEAR(hit.point.y, f.HeightAt(p.x, p.y), 1.5f) << p.x << "," << p.y;
  }
}

}  // namespace
}  // namespace tw::world
