#include <gtest/gtest.h>

#include <vector>

#include "physics_test_scene.h"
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

enum class Query { Ray, SphereCast, Overlap };

struct CarriedCase {
  Query query;
  int stepsBetween;  // steps run between two looks
};

class PhysicsWorldCarriedTrigger : public ::testing::TestWithParam<CarriedCase> {};

// A trigger on a moving body is found where the body is now and no longer where it was, whether
// or not anything looked at it during the steps that carried it there.
TEST_P(PhysicsWorldCarriedTrigger, QueriesFindItWhereItsBodyIsNow) {
  const CarriedCase& c = GetParam();
  testing::PhysicsScene s;
  GameObject& fish = s.Object("fish", {0, 0, 0});
  Rigidbody& body = s.Body(fish, false);
  s.Sphere(fish, 1.0f, true);
  auto finds = [&](float x) {
    RaycastHit hit;
    std::vector<Collider*> found;
    switch (c.query) {
      case Query::Ray:
        return s.world.Raycast({x, 10, 0}, {0, -1, 0}, hit, 20.0f);
      case Query::SphereCast:
        return s.world.SphereCast({x, 10, 0}, 0.25f, {0, -1, 0}, hit, 20.0f);
      case Query::Overlap:
        return s.world.OverlapSphere({x, 0, 0}, 0.25f, found) == 1;
    }
    return false;
  };
  s.scene.RunFixedSteps(1);
  ASSERT_TRUE(finds(0.0f));
  for (int look = 1; look <= 4; ++look) {
    body.velocity = glm::vec3(25.0f, 0, 0);  // half a metre a step
    s.scene.RunFixedSteps(c.stepsBetween);
    const float x = fish.transform.Position().x;
    ASSERT_GT(x, 0.4f * static_cast<float>(look * c.stepsBetween));
    EXPECT_TRUE(finds(x)) << "look " << look;
    EXPECT_FALSE(finds(x - 0.5f * static_cast<float>(c.stepsBetween) - 1.5f)) << "look " << look;
  }
}

INSTANTIATE_TEST_SUITE_P(Looks, PhysicsWorldCarriedTrigger,
                         ::testing::Values(CarriedCase{Query::Ray, 1}, CarriedCase{Query::Ray, 7},
                                           CarriedCase{Query::SphereCast, 1},
                                           CarriedCase{Query::SphereCast, 7}, CarriedCase{Query::Overlap, 1},
                                           CarriedCase{Query::Overlap, 7}));

}  // namespace
}  // namespace tw::platform
