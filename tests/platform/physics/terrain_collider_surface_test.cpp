/*
 * Builds a terrain collider from random heights, drops vertical rays on it and checks that its
 * surface query gives the same point and normal as the physics raycast, then that it refuses
 * places off the field.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/terrain_collider.h"
#include "platform/scene/scene.h"

namespace tw::platform {
namespace {

// The surface a game reads off the field must be the one bodies meet: the triangles the physics builds.
TEST(TerrainCollider, TheSurfaceIsTheTrianglesThePhysicsBuilds) {
  Scene scene(7);
  auto& world = scene.AddSystem<PhysicsWorld>(scene);
  GameObject& ground = scene.CreateObject("Ground");
  ground.transform.SetPosition({-40, 3, -25});
  const int columns = 17;
  const int rows = 11;
  std::vector<float> heights(static_cast<size_t>(columns * rows));
  for (float& h : heights) h = scene.random.Range(-6.0f, 6.0f);  // slopes up to about 70 degrees
  auto& field = ground.AddComponent<TerrainCollider>();
  // 17 columns 5 apart span 80 in x and 11 rows 4 apart span 40 in z. From the corner at (-40,
  // -25) that is exactly the range sampled below.
  ASSERT_TRUE(field.SetHeights(columns, rows, heights, 5.0f, 4.0f));
  scene.RunFixedSteps(1);

  for (int i = 0; i < 300; ++i) {
    const float x = scene.random.Range(-40.0f, 40.0f);
    const float z = scene.random.Range(-25.0f, 15.0f);
    glm::vec3 point;
    glm::vec3 normal;
    ASSERT_TRUE(field.SurfaceAt(x, z, point, normal)) << x << ", " << z;
    RaycastHit hit;
    // The surface lies between y -3 and 9, so a ray from 50 down to -50 must cross it.
    ASSERT_TRUE(world.Raycast({x, 50, z}, {0, -1, 0}, hit, 100.0f));
    EXPECT_NEAR(point.y, hit.point.y, 1e-3f) << x << ", " << z;
    EXPECT_NEAR(point.x, x, 1e-4f);
    EXPECT_NEAR(point.z, z, 1e-4f);
    EXPECT_NEAR(glm::dot(normal, hit.normal), 1.0f, 1e-4f) << x << ", " << z;
  }
  glm::vec3 point;
  glm::vec3 normal;
  EXPECT_FALSE(field.SurfaceAt(-40.5f, 0.0f, point, normal));
  EXPECT_FALSE(field.SurfaceAt(0.0f, 15.5f, point, normal));
}

}  // namespace
}  // namespace tw::platform
