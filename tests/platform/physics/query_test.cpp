/*
 * Checks rays, sphere casts and overlaps against a fixed row of colliders along z, then against
 * one body built from two colliders. The fixture places a trigger, a wall and a body one behind
 * another on separate layers and runs one step, so a test can tell by the mask, the trigger
 * setting or the range which of them a query should reach. The expected distances follow from the
 * centres and sizes set there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_test_scene.h"

namespace tw::platform {
namespace {

using testing::PhysicsScene;

// A "Water" trigger volume on layer 4 above a wall on layer 8 and a body on layer 9.
class PhysicsWorldQueries : public ::testing::Test {
 protected:
  PhysicsWorldQueries() {
    water.tag = "Water";
    water.SetLayer(4);
    water.transform.SetPosition({0, 0, 5});
    s.Box(water, {4, 4, 1}, true);
    wall.tag = "Wall";
    wall.SetLayer(8);
    wall.transform.SetPosition({0, 0, 10});
    s.Box(wall, {4, 4, 1});
    animal.tag = "Enemy";
    animal.SetLayer(9);
    animal.transform.SetPosition({0, 0, 15});
    body = &s.Body(animal, false);
    s.Sphere(animal, 1.0f);
    s.scene.RunFixedSteps(1);  // queries see the fields set after creation from the next step
  }
  PhysicsScene s;
  // s must be declared above these, as their initialisers create objects in its scene before the
  // constructor body sets them up.
  GameObject& water = s.scene.CreateObject("water");
  GameObject& wall = s.scene.CreateObject("wall");
  GameObject& animal = s.scene.CreateObject("animal");
  Rigidbody* body = nullptr;
};

struct RayCase {
  const char* name;
  LayerMask mask;
  QueryTriggerInteraction triggers;
  const char* hitObject;  // null: a miss
  float distance;
};

class PhysicsWorldRay : public PhysicsWorldQueries, public ::testing::WithParamInterface<RayCase> {};

TEST_P(PhysicsWorldRay, HitsTheClosestColliderTheMaskAllows) {
  const RayCase& c = GetParam();
  RaycastHit hit;
  // The direction is two long while the expected distances stay in world units, so its length must
  // not scale the result: the water is 4.5 away, not 2.25.
  const bool found = s.world.Raycast({0, 0, 0}, {0, 0, 2}, hit, 100.0f, c.mask, c.triggers);
  if (!c.hitObject) {
    EXPECT_FALSE(found);
    return;
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(hit.collider->gameObject.name, c.hitObject);
  EXPECT_EQ(hit.transform, &hit.collider->transform);
  EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
  EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
}

// Near faces give the distances: 5 - 0.5 = 4.5 for the water, 10 - 0.5 = 9.5 for the wall and 15 -
// 1 = 14 for the sphere. The closer trigger hides the wall unless triggers are ignored or masked
// out.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsWorldRay,
    ::testing::Values(RayCase{"All", kAllLayers, QueryTriggerInteraction::Collide, "water", 4.5f},
                      RayCase{"IgnoringTriggers", kAllLayers, QueryTriggerInteraction::Ignore, "wall", 9.5f},
                      RayCase{"WaterOnly", LayerBit(4), QueryTriggerInteraction::Collide, "water", 4.5f},
                      RayCase{"WallOnly", LayerBit(8), QueryTriggerInteraction::Collide, "wall", 9.5f},
                      RayCase{"AnimalOnly", LayerBit(9), QueryTriggerInteraction::Collide, "animal", 14.0f},
                      RayCase{"OtherLayers", ~(LayerBit(4) | LayerBit(8) | LayerBit(9)),
                              QueryTriggerInteraction::Collide, nullptr, 0.0f},
                      RayCase{"WaterWithoutTriggers", LayerBit(4), QueryTriggerInteraction::Ignore, nullptr,
                              0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsWorldQueries, HitNamesTheObjectItsTagAndItsBody) {
  RaycastHit hit;
  ASSERT_TRUE(s.world.Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, LayerBit(9)));
  EXPECT_EQ(hit.collider->gameObject.name, "animal");
  EXPECT_TRUE(hit.collider->gameObject.CompareTag("Enemy"));
  EXPECT_EQ(hit.rigidbody, body);
  EXPECT_EQ(hit.collider->AttachedRigidbody(), body);

  ASSERT_TRUE(s.world.Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, LayerBit(8)));
  EXPECT_EQ(hit.collider->gameObject.tag, "Wall");
  // hit still held the animal's body from the ray before, so a hit without a body has to overwrite
  // it with null.
  EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(PhysicsWorldQueries, RaysStopAtTheirLengthAndSkipTheIgnoredBody) {
  RaycastHit hit;
  // The sphere's near side is at 14, three units from the start: a length of 2 falls short, 3.5
  // reaches it.
  EXPECT_FALSE(s.world.Raycast({0, 0, 11}, {0, 0, 1}, hit, 2.0f));
  EXPECT_TRUE(s.world.Raycast({0, 0, 11}, {0, 0, 1}, hit, 3.5f));
  EXPECT_FALSE(s.world.Raycast({0, 0, 11}, {0, 0, 1}, hit, 100.0f, kAllLayers,
                               QueryTriggerInteraction::Collide, body));
  EXPECT_TRUE(s.world.Linecast({0, 0, 0}, {0, 0, 20}, hit, LayerBit(8)));
  EXPECT_EQ(hit.collider->gameObject.name, "wall");
  EXPECT_FALSE(s.world.Linecast({0, 0, 0}, {0, 0, 9}, hit, LayerBit(8)));
}

TEST_F(PhysicsWorldQueries, BadInputNeverHits) {
  RaycastHit hit;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(s.world.Raycast({0, 0, 0}, {0, 0, 0}, hit));
  // With sound values this ray would meet the water at 4.5, so only the NaN can make it miss.
  EXPECT_FALSE(s.world.Raycast({nan, 0, 0}, {0, 0, 1}, hit));
  EXPECT_FALSE(s.world.Raycast({0, 0, 0}, {0, 0, 1}, hit, nan));
  EXPECT_FALSE(s.world.SphereCast({0, 0, 0}, -1.0f, {0, 0, 1}, hit));
  std::vector<Collider*> found;
  EXPECT_EQ(s.world.OverlapSphere({0, 0, 0}, nan, found), 0);
}

TEST_F(PhysicsWorldQueries, RaysFollowABodyAfterItMoves) {
  body->velocity = {10, 0, 0};
  s.scene.RunFixedSteps(50);  // 10 m to the side
  RaycastHit hit;
  EXPECT_FALSE(s.world.Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, LayerBit(9)));
  EXPECT_TRUE(s.world.Raycast({10, 0, 0}, {0, 0, 1}, hit, 100.0f, LayerBit(9)));
}

TEST_F(PhysicsWorldQueries, SphereCastTouchesTheFirstSurface) {
  RaycastHit hit;
  // Distance is how far the centre travels: the face at 9.5 less the radius 0.5 gives 9. Without
  // ignoring triggers, the water would stop the sphere at about 4.
  ASSERT_TRUE(s.world.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 100.0f, kAllLayers,
                                 QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->gameObject.name, "wall");
  EXPECT_NEAR(hit.distance, 9.0f, 0.05f);
}

TEST_F(PhysicsWorldQueries, OverlapSphereListsTouchingCollidersInCreationOrder) {
  std::vector<Collider*> found;
  // Radius 3 around 7.5 spans 4.5 to 10.5, which takes in the water and the wall but ends short of
  // the animal at 14. Radius 1 below spans 6.5 to 8.5, inside the gap between the two.
  EXPECT_EQ(s.world.OverlapSphere({0, 0, 7.5f}, 3.0f, found), 2);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->gameObject.name, "water");
  EXPECT_EQ(found[1]->gameObject.name, "wall");
  found.clear();
  EXPECT_EQ(s.world.OverlapSphere({0, 0, 7.5f}, 3.0f, found, LayerBit(8), QueryTriggerInteraction::Ignore),
            1);
  EXPECT_EQ(s.world.OverlapSphere({0, 0, 7.5f}, 1.0f, found), 0);
}

}  // namespace
}  // namespace tw::platform

namespace tw::platform {
namespace {

TEST(PhysicsWorldCompound, RaysAndContactsNameTheRightPartOfABodyWithSeveralColliders) {
  PhysicsScene s;
  GameObject& ground = s.Object("ground", {0, -0.5f, 0});
  s.Box(ground, {20, 1, 20});
  GameObject& animal = s.Object("animal", {0, 3, 0});
  Rigidbody& rb = s.Body(animal);
  s.Sphere(animal, 0.5f);
  // The tail has a collider but neither a Rigidbody nor an EventLog: it moves with the animal's
  // body, and its contacts can only show up in the log under other objects' names.
  GameObject& tail = s.scene.CreateObject("tail", &animal.transform);
  tail.transform.SetLocalPosition({2, 0, 0});
  s.Box(tail, {1, 1, 1});
  // Three seconds; the fall of 2.5 m takes about 0.7, the rest lets the body settle.
  s.scene.RunFixedSteps(150);
  // Both parts rest on the ground.
  EXPECT_NEAR(animal.transform.Position().y, 0.5f, 0.05f);
  EXPECT_NEAR(tail.transform.Position().y, 0.5f, 0.05f);
  RaycastHit hit;
  ASSERT_TRUE(s.world.Raycast(tail.transform.Position() + glm::vec3(0, 5, 0), {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject.name, "tail");
  EXPECT_EQ(hit.rigidbody, &rb);
  ASSERT_TRUE(s.world.Raycast(animal.transform.Position() + glm::vec3(0, 5, 0), {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject.name, "animal");
  // The ground heard from the body's own collider, and the body's object heard the tail's landing.
  EXPECT_THAT(s.log, ::testing::Contains("ground hit animal"));
  EXPECT_THAT(s.log, ::testing::Contains("animal hit ground"));
}

}  // namespace
}  // namespace tw::platform
