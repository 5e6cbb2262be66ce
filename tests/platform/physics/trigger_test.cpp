#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_test_scene.h"

namespace tw::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::PhysicsScene;

TEST(PhysicsWorldTriggers, BodyPassingThroughReportsOneEnterAndOneLeaveToBothSides) {
  PhysicsScene s;
  GameObject& zone = s.Object("zone", {0, 0, 0});
  s.Box(zone, {2, 2, 2}, true);
  GameObject& ball = s.Object("ball", {-5, 0, 0});
  Rigidbody& rb = s.Body(ball, false);
  s.Sphere(ball, 0.5f);
  rb.velocity = {5, 0, 0};
  s.scene.RunFixedSteps(100);  // 10 m: in at x ≈ -1.5, out at x ≈ 1.5
  EXPECT_THAT(s.log, ElementsAre("zone enter ball", "ball enter zone", "zone exit ball", "ball exit zone"));
}

TEST(PhysicsWorldTriggers, BodyTriggerAgainstAStaticTriggerPairsAndReachesTheBodyObject) {
  PhysicsScene s;
  GameObject& plant = s.Object("plant", {0, 0, 0});
  s.Sphere(plant, 1.0f, true);
  GameObject& animal = s.Object("animal", {-3, 0, 0});
  Rigidbody& rb = s.Body(animal, false);
  rb.isKinematic = true;
  GameObject& sense = s.scene.CreateObject("sense", &animal.transform);
  sense.AddComponent<testing::EventLog>(s.log);
  s.Sphere(sense, 0.5f, true);
  s.scene.RunFixedSteps(1);
  EXPECT_THAT(s.log, IsEmpty());
  rb.MovePosition({-1, 0, 0});
  s.scene.RunFixedSteps(1);
  // The trigger's own object and the body's object both hear of it.
  EXPECT_THAT(s.log, ElementsAre("plant enter sense", "sense enter plant", "animal enter plant"));
}

TEST(PhysicsWorldTriggers, TriggerHooksReachDisabledComponents) {
  PhysicsScene s;
  GameObject& zone = s.Object("zone", {0, 0, 0});
  s.Box(zone, {2, 2, 2}, true);
  zone.GetComponent<testing::EventLog>()->SetEnabled(false);
  GameObject& ball = s.Object("ball", {0, 0, 0});
  s.Body(ball, false).isKinematic = true;
  s.Sphere(ball, 0.5f);
  s.scene.RunFixedSteps(1);
  EXPECT_THAT(s.log, ElementsAre("zone enter ball", "ball enter zone"));
}

// ---- entering and leaving without moving ----

enum class Leave { Disable, Deactivate, Destroy, Shrink };

class PhysicsWorldTriggerLeave : public ::testing::TestWithParam<Leave> {};

TEST_P(PhysicsWorldTriggerLeave, ColliderInsideEntersWhenItAppearsAndLeavesWhenItGoes) {
  PhysicsScene s;
  GameObject& zone = s.Object("zone", {0, 0, 0});
  s.Box(zone, {4, 4, 4}, true);
  GameObject& ball = s.Object("ball", {0, 0, 0});
  s.Body(ball, false).isKinematic = true;
  SphereCollider& sphere = s.Sphere(ball, 0.5f);
  sphere.SetEnabled(false);
  s.scene.RunFixedSteps(2);
  EXPECT_THAT(s.log, IsEmpty());

  sphere.SetEnabled(true);
  s.scene.RunFixedSteps(1);
  EXPECT_THAT(s.log, ElementsAre("zone enter ball", "ball enter zone"));
  s.log.clear();
  s.scene.RunFixedSteps(3);
  EXPECT_THAT(s.log, IsEmpty());

  switch (GetParam()) {
    case Leave::Disable:
      sphere.SetEnabled(false);
      break;
    case Leave::Deactivate:
      ball.SetActive(false);
      break;
    case Leave::Destroy:
      s.scene.Destroy(sphere);
      break;
    case Leave::Shrink:
      // Moved and resized away: the zone is 4 wide, the sphere now sits outside it.
      sphere.center = {10, 0, 0};
      break;
  }
  s.scene.RunFixedSteps(3);
  // The side that went away hears of it too, so it never believes it is still inside.
  EXPECT_THAT(s.log, ElementsAre("zone exit ball", "ball exit zone"));
}

INSTANTIATE_TEST_SUITE_P(Ways, PhysicsWorldTriggerLeave,
                         ::testing::Values(Leave::Disable, Leave::Deactivate, Leave::Destroy, Leave::Shrink));

TEST(PhysicsWorldTriggers, GrowingIntoATriggerEnters) {
  PhysicsScene s;
  GameObject& zone = s.Object("zone", {0, 0, 0});
  s.Sphere(zone, 1.0f, true);
  GameObject& ball = s.Object("ball", {3, 0, 0});
  s.Body(ball, false);
  SphereCollider& sphere = s.Sphere(ball, 0.5f);
  s.scene.RunFixedSteps(2);
  EXPECT_THAT(s.log, IsEmpty());
  sphere.radius = 2.5f;
  s.scene.RunFixedSteps(1);
  EXPECT_THAT(s.log, ElementsAre("zone enter ball", "ball enter zone"));
}

TEST(PhysicsWorldTriggers, DestroyingTheObjectSendsItsLeavesAtOnce) {
  PhysicsScene s;
  GameObject& zone = s.Object("zone", {0, 0, 0});
  s.Box(zone, {4, 4, 4}, true);
  GameObject& ball = s.Object("ball", {0, 0, 0});
  s.Body(ball, false);
  s.Sphere(ball, 0.5f);
  s.scene.RunFixedSteps(1);
  s.log.clear();
  s.scene.Destroy(ball);
  s.scene.RunFrames(1, 0.0f);  // a frame without a physics step: the leave comes with the destroy
  EXPECT_THAT(s.log, ElementsAre("zone exit ball", "ball exit zone"));
  s.log.clear();
  s.scene.RunFixedSteps(2);
  EXPECT_THAT(s.log, IsEmpty());
  EXPECT_EQ(s.world.TriggerPairCount(), 0u);
}

// ---- pairs that never form ----

TEST(PhysicsWorldTriggers, TwoTriggersOnOneBodyNeverPair) {
  PhysicsScene s;
  GameObject& animal = s.Object("animal", {0, 0, 0});
  s.Body(animal, false);
  s.Sphere(animal, 1.0f, true);
  GameObject& mouth = s.scene.CreateObject("mouth", &animal.transform);
  mouth.AddComponent<testing::EventLog>(s.log);
  s.Sphere(mouth, 1.0f, true);
  s.scene.RunFixedSteps(3);
  EXPECT_THAT(s.log, IsEmpty());
}

TEST(PhysicsWorldTriggers, StaticTriggersNeverPairWithStaticColliders) {
  PhysicsScene s;
  GameObject& a = s.Object("a", {0, 0, 0});
  s.Sphere(a, 1.0f, true);
  GameObject& b = s.Object("b", {0.5f, 0, 0});
  s.Box(b, {1, 1, 1}, true);
  GameObject& c = s.Object("c", {0, 0.5f, 0});
  s.Box(c, {1, 1, 1});
  s.scene.RunFixedSteps(3);
  b.transform.SetPosition({0.2f, 0, 0});  // moving a static trigger does not make it a body
  s.scene.RunFixedSteps(2);
  EXPECT_THAT(s.log, IsEmpty());
}

TEST(PhysicsWorldTriggers, IgnoredLayersNeverPair) {
  PhysicsScene s;
  s.world.IgnoreLayerCollision(3, 4);
  GameObject& zone = s.Object("zone", {0, 0, 0});
  zone.SetLayer(3);
  s.Box(zone, {4, 4, 4}, true);
  GameObject& ball = s.Object("ball", {0, 0, 0});
  ball.SetLayer(4);
  s.Body(ball, false);
  s.Sphere(ball, 0.5f);
  s.scene.RunFixedSteps(2);
  EXPECT_THAT(s.log, IsEmpty());
  s.world.IgnoreLayerCollision(3, 4, false);
  s.scene.RunFixedSteps(1);
  EXPECT_THAT(s.log, ElementsAre("zone enter ball", "ball enter zone"));
}

// ---- solid contacts ----

TEST(PhysicsWorldCollisions, LandingReportsOneEnterWithTheImpactSpeed) {
  PhysicsScene s;
  GameObject& ground = s.Object("ground", {0, -0.5f, 0});
  s.Box(ground, {20, 1, 20});
  GameObject& ball = s.Object("ball", {0, 1.75f, 0});
  s.Body(ball);
  s.Sphere(ball, 0.5f);
  s.scene.RunFixedSteps(100);
  EXPECT_THAT(s.log, ElementsAre("ground hit ball", "ball hit ground"));
  // Dropped 1.25 m: about sqrt(2·g·h) ≈ 4.95 m/s on impact.
  EXPECT_NEAR(ball.GetComponent<testing::EventLog>()->lastSpeed, 4.95f, 0.3f);
  EXPECT_NEAR(ground.GetComponent<testing::EventLog>()->lastSpeed, 4.95f, 0.3f);
}

TEST(PhysicsWorldCollisions, IgnoredLayersFallThrough) {
  PhysicsScene s;
  s.world.IgnoreLayerCollision(0, 5);
  GameObject& ground = s.Object("ground", {0, -0.5f, 0});
  s.Box(ground, {20, 1, 20});
  GameObject& ball = s.Object("ball", {0, 1, 0});
  ball.SetLayer(5);
  s.Body(ball);
  s.Sphere(ball, 0.5f);
  s.scene.RunFixedSteps(50);
  EXPECT_LT(ball.transform.Position().y, -2.0f);
  EXPECT_THAT(s.log, IsEmpty());
}

}  // namespace
}  // namespace tw::platform
