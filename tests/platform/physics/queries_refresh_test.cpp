#include <gtest/gtest.h>

#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/terrain_collider.h"
#include "platform/scene/scene.h"

namespace tw::platform {
namespace {

// A height field set during a frame is hit by rays at once, not only after the next step.
TEST(PhysicsWorld, ANewHeightFieldAnswersQueriesBeforeTheNextStep) {
  Scene scene;
  auto& physics = scene.AddSystem<PhysicsWorld>(scene);
  auto& terrain = scene.CreateObject("Floor").AddComponent<TerrainCollider>();
  ASSERT_TRUE(terrain.SetHeights(3, 3, std::vector<float>(9, -5.0f), 10.0f, 10.0f));
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({10, 0, 10}, {0, -1, 0}, hit, 100.0f));
  EXPECT_NEAR(hit.point.y, -5.0f, 0.05f);
  ASSERT_TRUE(terrain.SetHeights(3, 3, std::vector<float>(9, -9.0f), 10.0f, 10.0f));
  ASSERT_TRUE(physics.Raycast({10, 0, 10}, {0, -1, 0}, hit, 100.0f));
  EXPECT_NEAR(hit.point.y, -9.0f, 0.05f);
}

}  // namespace
}  // namespace tw::platform
