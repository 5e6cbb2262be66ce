#include <gtest/gtest.h>

#include <string>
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

// Triggers riding on bodies that go away, or lose their trigger, while nothing has looked at
// the others since the steps that carried them: what remains is found where it is now.
TEST(PhysicsWorld, RidersLeavingBetweenLooksLeaveTheOthersWhereTheyAre) {
  for (const bool wholeFish : {true, false}) {
    SCOPED_TRACE(wholeFish ? "a fish destroyed" : "a sense destroyed");
    testing::PhysicsScene s;
    std::vector<GameObject*> fish;
    std::vector<Collider*> senses;
    for (int i = 0; i < 3; ++i) {
      GameObject& f = s.Object("fish" + std::to_string(i), {static_cast<float>(10 * i), 0, 0});
      s.Body(f, false).velocity = glm::vec3(0, 0, 25.0f);
      fish.push_back(&f);
      senses.push_back(&s.Sphere(f, 1.0f, true));
    }
    s.scene.RunFixedSteps(3);
    if (wholeFish) {
      s.scene.Destroy(*fish[1]);
    } else {
      s.scene.Destroy(*senses[1]);
    }
    // Looked at in the frame it goes in, before another step, and again some steps later.
    for (int steps : {1, 3}) {
      s.scene.RunFixedSteps(steps);
      for (int i : {0, 2}) {
        const glm::vec3 at = fish[static_cast<size_t>(i)]->transform.Position();
        ASSERT_GT(at.z, 1.5f);
        std::vector<Collider*> found;
        EXPECT_EQ(s.world.OverlapSphere(at, 0.25f, found), 1) << "fish " << i;
        EXPECT_EQ(s.world.OverlapSphere({at.x, 0, 0}, 0.25f, found), 0) << "fish " << i << " where it began";
      }
    }
    std::vector<Collider*> found;
    EXPECT_EQ(s.world.OverlapSphere({10, 0, fish[0]->transform.Position().z}, 0.25f, found), 0);
  }
}

// A trigger put on a body between steps is found where it was put until the next step carries it
// on; the senses riding already are where the last step left their bodies, though the game has
// moved those since.
TEST(PhysicsWorld, ARiderPutOnBetweenStepsIsFoundWhereItWasPut) {
  testing::PhysicsScene s;
  GameObject& a = s.Object("a", {0, 0, 0});
  GameObject& b = s.Object("b", {10, 0, 0});
  s.Body(a, false).velocity = glm::vec3(0, 0, 25.0f);
  s.Body(b, false).velocity = glm::vec3(0, 0, 25.0f);
  s.Sphere(a, 1.0f, true);
  SphereCollider& later = s.Sphere(b, 1.0f, true);
  later.SetEnabled(false);
  s.scene.RunFixedSteps(2);
  const float left = a.transform.Position().z;
  ASSERT_GT(left, 0.9f);
  a.transform.SetPosition({0, 0, 40});
  b.transform.SetPosition({10, 0, 40});
  later.SetEnabled(true);
  auto finds = [&](float x, float z) {
    std::vector<Collider*> found;
    return s.world.OverlapSphere({x, 0, z}, 0.25f, found);
  };
  EXPECT_EQ(finds(0, left), 1);
  EXPECT_EQ(finds(0, 40), 0);
  EXPECT_EQ(finds(10, 40), 1);
  EXPECT_EQ(finds(10, left), 0);
  s.scene.RunFixedSteps(1);
  EXPECT_EQ(finds(0, 40.5f), 1);
  EXPECT_EQ(finds(10, 40.5f), 1);
  EXPECT_EQ(finds(0, left), 0);
}

// A trigger switched off on or under a body and back on elsewhere (taken off the body, or put
// under one) is found where it is now, by rays for its layer and by no others.
class PhysicsWorldTriggerChangingBody : public ::testing::TestWithParam<bool> {};

TEST_P(PhysicsWorldTriggerChangingBody, IsFoundWhereItIsNow) {
  const bool ontoBody = GetParam();
  constexpr int kSenses = 3;
  testing::PhysicsScene s;
  GameObject& fish = s.Object("fish", {0, 0, 0});
  s.Body(fish, false);
  GameObject& rock = s.Object("rock", {10, 0, 0});
  s.Sphere(rock, 1.0f, true);  // resting, on the default layer
  GameObject& sense = s.scene.CreateObject("sense", ontoBody ? nullptr : &fish.transform);
  sense.SetLayer(kSenses);
  sense.transform.SetPosition({0, 0, 0});
  SphereCollider& sphere = s.Sphere(sense, 1.0f, true);
  auto found = [&](float x, LayerMask mask) {
    RaycastHit hit;
    return s.world.Raycast({x, 10, 0}, {0, -1, 0}, hit, 20.0f, mask) ? hit.collider->gameObject.name
                                                                     : std::string("nothing");
  };
  s.scene.RunFixedSteps(1);
  EXPECT_EQ(found(0, LayerBit(kSenses)), "sense");
  EXPECT_EQ(found(0, LayerBit(0)), "nothing");
  EXPECT_EQ(found(10, LayerBit(0)), "rock");
  sphere.SetEnabled(false);
  s.scene.RunFixedSteps(1);
  sense.transform.SetParent(ontoBody ? &fish.transform : nullptr);
  sphere.SetEnabled(true);
  s.scene.RunFixedSteps(1);
  fish.transform.SetPosition({-20, 0, 0});
  s.scene.RunFixedSteps(2);
  const float now = ontoBody ? -20.0f : 0.0f;
  EXPECT_EQ(found(now, LayerBit(kSenses)), "sense");
  EXPECT_EQ(found(ontoBody ? 0.0f : -20.0f, LayerBit(kSenses)), "nothing");
  EXPECT_EQ(found(now, LayerBit(0)), "nothing");
  EXPECT_EQ(found(10, LayerBit(0) | LayerBit(kSenses)), "rock");
  std::vector<Collider*> near;
  EXPECT_EQ(s.world.OverlapSphere({now, 0, 0}, 0.5f, near, LayerBit(kSenses)), 1);
}

INSTANTIATE_TEST_SUITE_P(Moves, PhysicsWorldTriggerChangingBody, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "OntoABody" : "OffItsBody");
                         });

}  // namespace
}  // namespace tw::platform
