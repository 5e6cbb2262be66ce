#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_test_scene.h"
#include "platform/physics/physics_world_probe.h"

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
  // Passing false keeps the ball from falling. Under gravity it would drop about 2.4 m in the 0.7
  // s it takes to reach the zone, and pass beneath it.
  Rigidbody& rb = s.Body(ball, false);
  s.Sphere(ball, 0.5f);
  rb.velocity = {5, 0, 0};
  s.scene.RunFixedSteps(100);  // 10 m: in at x ≈ -1.5, out at x ≈ 1.5
  EXPECT_THAT(s.log, ElementsAre("zone enter ball", "ball enter zone", "zone exit ball", "ball exit zone"));
}

// Both colliders are triggers and one of them has no body: a single body in the pair is enough for
// events.
TEST(PhysicsWorldTriggers, BodyTriggerAgainstAStaticTriggerPairsAndReachesTheBodyObject) {
  PhysicsScene s;
  GameObject& plant = s.Object("plant", {0, 0, 0});
  s.Sphere(plant, 1.0f, true);
  GameObject& animal = s.Object("animal", {-3, 0, 0});
  Rigidbody& rb = s.Body(animal, false);
  rb.isKinematic = true;
  GameObject& sense = s.scene.CreateObject("sense", &animal.transform);
  // The sense needs its own log to show that it hears the event as well as the animal, which was
  // given one when it was made.
  sense.AddComponent<testing::EventLog>(s.log);
  s.Sphere(sense, 0.5f, true);
  s.scene.RunFixedSteps(1);
  EXPECT_THAT(s.log, IsEmpty());
  // The sense rides along to a distance of 1 from the plant, inside the summed radii of 1.5; at
  // the start it was 3 away.
  rb.MovePosition({-1, 0, 0});
  s.scene.RunFixedSteps(1);
  // The trigger's own object and the body's object both hear of it.
  EXPECT_THAT(s.log, ElementsAre("plant enter sense", "sense enter plant", "animal enter plant"));
}

TEST(PhysicsWorldTriggers, TriggerHooksReachDisabledComponents) {
  PhysicsScene s;
  GameObject& zone = s.Object("zone", {0, 0, 0});
  s.Box(zone, {2, 2, 2}, true);
  // The disabled component is the one that writes the zone's lines, so "zone enter ball" below
  // proves the hook still ran.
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

// The ball stands still at the zone's centre, so the events come from the collider appearing and
// going, with no motion to set them off.
TEST_P(PhysicsWorldTriggerLeave, ColliderInsideEntersWhenItAppearsAndLeavesWhenItGoes) {
  PhysicsScene s;
  GameObject& zone = s.Object("zone", {0, 0, 0});
  s.Box(zone, {4, 4, 4}, true);
  GameObject& ball = s.Object("ball", {0, 0, 0});
  s.Body(ball, false).isKinematic = true;
  SphereCollider& sphere = s.Sphere(ball, 0.5f);
  // Disabled before the first step, so that enabling it later is its first appearance in the
  // physics.
  sphere.SetEnabled(false);
  s.scene.RunFixedSteps(2);
  EXPECT_THAT(s.log, IsEmpty());

  sphere.SetEnabled(true);
  s.scene.RunFixedSteps(1);
  EXPECT_THAT(s.log, ElementsAre("zone enter ball", "ball enter zone"));
  s.log.clear();
  // Staying inside must be silent: the enter is not repeated on later steps.
  s.scene.RunFixedSteps(3);
  EXPECT_THAT(s.log, IsEmpty());

  switch (GetParam()) {
    case Leave::Disable:
      sphere.SetEnabled(false);
      break;
    case Leave::Deactivate:
      // The ball's log sits on the object being switched off, yet its exit line is still expected.
      ball.SetActive(false);
      break;
    case Leave::Destroy:
      // This destroys the collider alone. The ball, its body and its log live on to hear the exit.
      s.scene.Destroy(sphere);
      break;
    case Leave::Shrink:
      // Moved and resized away: the zone is 4 wide, the sphere now sits outside it.
      sphere.center = {10, 0, 0};
      break;
  }
  // Several steps run so that an exit sent more than once would show up in the log.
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
  // The centres are 3 apart. The radii added up to 1.5 before and add up to 3.5 now, so the
  // spheres overlap though neither object moved.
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
  EXPECT_EQ(PhysicsWorldProbe(s.world).TriggerPairCount(), 0u);
}

// ---- pairs that never form ----

TEST(PhysicsWorldTriggers, TwoTriggersOnOneBodyNeverPair) {
  PhysicsScene s;
  GameObject& animal = s.Object("animal", {0, 0, 0});
  s.Body(animal, false);
  s.Sphere(animal, 1.0f, true);
  GameObject& mouth = s.scene.CreateObject("mouth", &animal.transform);
  mouth.AddComponent<testing::EventLog>(s.log);
  // This sphere coincides with the animal's own, but both belong to the animal's body, and
  // colliders of one body do not pair.
  s.Sphere(mouth, 1.0f, true);
  s.scene.RunFixedSteps(3);
  EXPECT_THAT(s.log, IsEmpty());
}

TEST(PhysicsWorldTriggers, StaticTriggersNeverPairWithStaticColliders) {
  PhysicsScene s;
  GameObject& a = s.Object("a", {0, 0, 0});
  // None of the three objects has a body. They overlap one another, so silence here comes from the
  // pairing rule and not from distance.
  s.Sphere(a, 1.0f, true);
  GameObject& b = s.Object("b", {0.5f, 0, 0});
  s.Box(b, {1, 1, 1}, true);
  GameObject& c = s.Object("c", {0, 0.5f, 0});
  s.Box(c, {1, 1, 1});
  s.scene.RunFixedSteps(3);
  // At 0.2 it still overlaps both of the others, so the move gives a pair every chance to form.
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
  // Lifting the rule while the two already overlap must bring the enter at the next step, without
  // either of them moving.
  s.world.IgnoreLayerCollision(3, 4, false);
  s.scene.RunFixedSteps(1);
  EXPECT_THAT(s.log, ElementsAre("zone enter ball", "ball enter zone"));
}

// ---- solid contacts ----

TEST(PhysicsWorldCollisions, LandingReportsOneEnterWithTheImpactSpeed) {
  // The ground's top face is at y 0 and the ball's lowest point starts at 1.25.
  PhysicsScene s;
  GameObject& ground = s.Object("ground", {0, -0.5f, 0});
  s.Box(ground, {20, 1, 20});
  GameObject& ball = s.Object("ball", {0, 1.75f, 0});
  s.Body(ball);
  s.Sphere(ball, 0.5f);
  // The fall takes about half a second of the two simulated, and the ball then rests on the
  // ground. That long contact must not report further hits.
  s.scene.RunFixedSteps(100);
  EXPECT_THAT(s.log, ElementsAre("ground hit ball", "ball hit ground"));
  // Dropped 1.25 m: about sqrt(2·g·h) ≈ 4.95 m/s on impact.
  EXPECT_NEAR(ball.GetComponent<testing::EventLog>()->lastSpeed, 4.95f, 0.3f);
  // Both sides are told the same speed. The tolerance leaves room for the step size, as gravity
  // adds about 0.2 m/s in one step.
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
  // One second of free fall is about 4.9 m, which takes the ball to around y -3.9. Had it landed,
  // it would rest at 0.5.
  s.scene.RunFixedSteps(50);
  EXPECT_LT(ball.transform.Position().y, -2.0f);
  EXPECT_THAT(s.log, IsEmpty());
}

// ---- where a sphere trigger starts to touch ----

enum class Solid { Box, Capsule, ShortCapsule, FlatField, SlopedField };
// One placement of the trigger against one shape, and whether the two should touch.
struct Reach {
  Solid solid;
  glm::vec3 at;  // the trigger's centre
  bool touching;
};

class PhysicsWorldTriggerReach : public ::testing::TestWithParam<Reach> {};

// A sphere trigger of radius 1 on a kinematic body, a hair inside or outside each shape.
TEST_P(PhysicsWorldTriggerReach, SphereTriggerTouchesExactlyWithinItsRadius) {
  const Reach& c = GetParam();
  PhysicsScene s;
  GameObject& solid = s.Object("solid", {0, 0, 0});
  switch (c.solid) {
    case Solid::Box:
      s.Box(solid, {4, 2, 6});  // faces at x ±2, y ±1, z ±3
      break;
    case Solid::Capsule: {
      auto& capsule = solid.AddComponent<CapsuleCollider>();
      capsule.radius = 0.5f;
      capsule.height = 4.0f;  // along y: the segment from y -1.5 to 1.5
      break;
    }
    case Solid::ShortCapsule: {
      // No taller than it is wide: a ball of radius 0.5 round its centre, raised half a metre.
      auto& capsule = solid.AddComponent<CapsuleCollider>();
      capsule.radius = 0.5f;
      capsule.height = 1.0f;
      capsule.center = {0.0f, 0.5f, 0.0f};
      break;
    }
    case Solid::FlatField:
    case Solid::SlopedField: {
      // 21 × 21 points a metre apart from the origin; flat at 2, or rising 0.5 per metre in x.
      std::vector<float> h(21 * 21);
      for (int r = 0; r < 21; ++r) {
        for (int col = 0; col < 21; ++col)
          h[static_cast<size_t>(r * 21 + col)] =
              c.solid == Solid::FlatField ? 2.0f : 0.5f * static_cast<float>(col);
      }
      solid.AddComponent<TerrainCollider>().SetHeights(21, 21, std::move(h), 1.0f, 1.0f);
      break;
    }
  }
  GameObject& probe = s.Object("probe", c.at);
  s.Body(probe, false).isKinematic = true;
  s.Sphere(probe, 1.0f, true);
  s.scene.RunFixedSteps(2);
  if (c.touching) {
    EXPECT_THAT(s.log, ElementsAre("solid enter probe", "probe enter solid"));
  } else {
    EXPECT_THAT(s.log, IsEmpty());
  }
}

// Distances from the sloped field's plane y = x / 2 scale by 1 / sqrt(1.25).
constexpr float kSlope = 1.1180340f;
INSTANTIATE_TEST_SUITE_P(
    Shapes, PhysicsWorldTriggerReach,
    ::testing::Values(
        Reach{Solid::Box, {2.98f, 0, 0}, true}, Reach{Solid::Box, {3.02f, 0, 0}, false},
        Reach{Solid::Box, {0, 0, -3.98f}, true}, Reach{Solid::Box, {0, 0, -4.02f}, false},
        Reach{Solid::Capsule, {1.48f, 0.7f, 0}, true}, Reach{Solid::Capsule, {1.52f, -0.7f, 0}, false},
        Reach{Solid::Capsule, {0, 2.98f, 0}, true}, Reach{Solid::Capsule, {0, -3.02f, 0}, false},
        Reach{Solid::ShortCapsule, {0, 1.98f, 0}, true}, Reach{Solid::ShortCapsule, {0, 2.02f, 0}, false},
        Reach{Solid::ShortCapsule, {1.48f, 0.5f, 0}, true},
        Reach{Solid::ShortCapsule, {0, 0.5f, 1.52f}, false},
        Reach{Solid::FlatField, {7.3f, 2.98f, 4.6f}, true},
        Reach{Solid::FlatField, {7.3f, 3.02f, 4.6f}, false},
        Reach{Solid::FlatField, {7.3f, 1.02f, 4.6f}, true},   // just under the surface
        Reach{Solid::FlatField, {7.3f, 0.98f, 4.6f}, false},  // too deep to reach it
        Reach{Solid::FlatField, {-0.98f, 2.0f, 5.0f}, true},  // beside the grid's edge
        Reach{Solid::FlatField, {-1.02f, 2.0f, 5.0f}, false},
        Reach{Solid::SlopedField, {10.0f, 5.0f + 0.98f * kSlope, 10.0f}, true},
        Reach{Solid::SlopedField, {10.0f, 5.0f + 1.02f * kSlope, 10.0f}, false},
        Reach{Solid::SlopedField, {4.5f, 2.25f - 0.98f * kSlope, 3.0f}, true},
        Reach{Solid::SlopedField, {4.5f, 2.25f - 1.02f * kSlope, 3.0f}, false}));

}  // namespace
}  // namespace tw::platform

namespace tw::platform {
namespace {

using testing::PhysicsScene;

// A fast shot on a body of its own, with no gravity, passing a body's capsule a little off its centre.
TEST(PhysicsWorldFastShot, MeetsACapsuleItPassesThroughOffItsCentre) {
  for (float offset : {0.0f, 0.3f, 0.5f, 0.7f}) {
    PhysicsScene s;
    GameObject& target = s.Object("target", {0, -10, 10});
    s.Body(target, false);
    auto& capsule = target.AddComponent<CapsuleCollider>();
    capsule.radius = 0.5f;
    capsule.height = 1.0f;
    capsule.center = {0.0f, 0.5f, 0.0f};
    GameObject& shot = s.Object("shot", {0, -9.5f + offset, 0});
    s.Body(shot, false).velocity = {0, 0, 20};
    s.Sphere(shot, 0.3f, true);
    s.scene.RunFixedSteps(50);
    EXPECT_THAT(s.log, ::testing::Contains("shot enter target")) << offset;
  }
}

}  // namespace
}  // namespace tw::platform
