/*
 * Drives small physics scenes through switching a collider off, changing it and switching it back
 * on, then compares the trigger and contact events, or the query results, with what the new state
 * should give. The main test crosses a table of changes with three ways of switching off. Events
 * are read from the scene's log after fixed steps, so the order is act, step, check, clear.
 * Queries are instead asked directly after a switch, with no step between. The last tests cover
 * destroying a collider while it is off and giving a solid one back to a body.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "physics_test_scene.h"

namespace tw::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::PhysicsScene;

// A collider switched off keeps what Bullet built for it and may use it again: whatever changed
// while it was off must still be what the world meets when it comes back.

enum class Toggle { DisableCollider, DeactivateItsObject, DeactivateTheBody };

// One row of the table: the sensing sphere's starting state, an edit made while it is off, and
// whether the zone should report it before and after. "Inside" means reported, not merely
// overlapping: FromAnIgnoredLayer starts with insideBefore false although its sphere reaches into
// the zone.
struct Change {
  const char* name;
  float radius;  // before the change
  int layer;
  bool trigger;
  bool insideBefore;
  // A plain function pointer, so the rows' lambdas must capture nothing. It takes the object as
  // well as the collider because scale and layer are set on the object.
  void (*whileOff)(GameObject& sense, SphereCollider& c);
  bool insideAfter;
};

constexpr int kIgnoredLayer = 5;

// The zone has radius 1 and the sphere's centre is 2 m away, so they overlap when the sphere's
// world radius exceeds 1. A radius of 1.5 reaches in (1 + 1.5 > 2) and 0.5 does not (1 + 0.5 < 2);
// 0.5 scaled by 3 gives 1.5 again.
const Change kChanges[] = {
    {"Nothing", 1.5f, 0, false, true, [](GameObject&, SphereCollider&) {}, true},
    {"Shrunk", 1.5f, 0, false, true, [](GameObject&, SphereCollider& c) { c.radius = 0.5f; }, false},
    {"Grown", 0.5f, 0, false, false, [](GameObject&, SphereCollider& c) { c.radius = 1.5f; }, true},
    {"Scaled", 0.5f, 0, false, false, [](GameObject& o, SphereCollider&) { o.transform.SetLocalScale(3.0f); },
     true},
    {"Moved", 0.5f, 0, false, false,
     [](GameObject&, SphereCollider& c) {
       // The object stays at x = 2, so a local offset of -2 puts the sphere on the zone's centre,
       // where even radius 0.5 overlaps.
       c.center = {-2, 0, 0};
     },
     true},
    {"ToAnIgnoredLayer", 1.5f, 0, false, true,
     [](GameObject& o, SphereCollider&) { o.SetLayer(kIgnoredLayer); }, false},
    {"FromAnIgnoredLayer", 1.5f, kIgnoredLayer, false, false,
     [](GameObject& o, SphereCollider&) { o.SetLayer(0); }, true},
    {"MadeATrigger", 1.5f, 0, false, true, [](GameObject&, SphereCollider& c) { c.isTrigger = true; }, true},
    {"MadeSolid", 1.5f, 0, true, true, [](GameObject&, SphereCollider& c) { c.isTrigger = false; }, true},
    // Triggers switched off on an active object stay in Bullet's triggers' world meanwhile.
    {"TriggerNothing", 1.5f, 0, true, true, [](GameObject&, SphereCollider&) {}, true},
    {"TriggerShrunk", 1.5f, 0, true, true, [](GameObject&, SphereCollider& c) { c.radius = 0.5f; }, false},
    {"TriggerGrown", 0.5f, 0, true, false, [](GameObject&, SphereCollider& c) { c.radius = 1.5f; }, true},
    {"TriggerScaled", 0.5f, 0, true, false,
     [](GameObject& o, SphereCollider&) { o.transform.SetLocalScale(3.0f); }, true},
    {"TriggerMoved", 0.5f, 0, true, false,
     [](GameObject&, SphereCollider& c) {
       c.center = {-2, 0, 0};
     },
     true},
    {"TriggerToAnIgnoredLayer", 1.5f, 0, true, true,
     [](GameObject& o, SphereCollider&) { o.SetLayer(kIgnoredLayer); }, false},
    {"TriggerFromAnIgnoredLayer", 1.5f, kIgnoredLayer, true, false,
     [](GameObject& o, SphereCollider&) { o.SetLayer(0); }, true},
    {"MadeATriggerAndShrunk", 1.5f, 0, false, true,
     [](GameObject&, SphereCollider& c) {
       // Two edits in one off period: becoming a trigger must not hide the new radius, which alone
       // decides that the sphere is now outside.
       c.isTrigger = true;
       c.radius = 0.5f;
     },
     false},
};

class PhysicsWorldReenable : public ::testing::TestWithParam<std::tuple<Toggle, Change>> {};

TEST_P(PhysicsWorldReenable, AColliderBackOnMeetsTheWorldAsItIsNow) {
  const auto& [toggle, change] = GetParam();
  PhysicsScene s;
  s.world.IgnoreLayerCollision(0, kIgnoredLayer);
  GameObject& zone = s.Object("zone", {0, 0, 0});
  s.Sphere(zone, 1.0f, true);
  // A kinematic body 2 m from the zone's centre, sensing through a sphere on a child object;
  // only the zone keeps a log.
  GameObject& ball = s.scene.CreateObject("ball");
  ball.transform.SetPosition({2, 0, 0});
  s.Body(ball, false).isKinematic = true;
  GameObject& sense = s.scene.CreateObject("sense", &ball.transform);
  sense.SetLayer(change.layer);
  auto& sphere = sense.AddComponent<SphereCollider>();
  sphere.radius = change.radius;
  sphere.isTrigger = change.trigger;

  // The last two ways switch off an object rather than the component; the third goes through the
  // parent, taking the rigid body out together with the sensing child.
  auto set = [&](bool on) {
    switch (toggle) {
      case Toggle::DisableCollider:
        sphere.SetEnabled(on);
        break;
      case Toggle::DeactivateItsObject:
        sense.SetActive(on);
        break;
      case Toggle::DeactivateTheBody:
        ball.SetActive(on);
        break;
    }
  };
  s.scene.RunFixedSteps(1);
  if (change.insideBefore) {
    // ElementsAre matches the whole log, so a second enter or an unexpected exit fails as well.
    EXPECT_THAT(s.log, ElementsAre("zone enter sense"));
  } else {
    EXPECT_THAT(s.log, IsEmpty());
  }
  s.log.clear();
  set(false);
  s.scene.RunFixedSteps(1);
  if (change.insideBefore) {
    EXPECT_THAT(s.log, ElementsAre("zone exit sense"));
  } else {
    EXPECT_THAT(s.log, IsEmpty());
  }
  s.log.clear();
  change.whileOff(sense, sphere);
  // A step with the edit made and the collider still off, so the edit has to last through a step
  // before the collider returns.
  s.scene.RunFixedSteps(1);
  set(true);
  s.scene.RunFixedSteps(1);
  if (change.insideAfter) {
    EXPECT_THAT(s.log, ElementsAre("zone enter sense"));
  } else {
    EXPECT_THAT(s.log, IsEmpty());
  }
  // And once more unchanged: off leaves, on enters again.
  s.log.clear();
  set(false);
  // The log is not cleared between off and on here, so the exit and the new enter must both
  // appear, in that order.
  s.scene.RunFixedSteps(1);
  set(true);
  s.scene.RunFixedSteps(1);
  if (change.insideAfter) {
    EXPECT_THAT(s.log, ElementsAre("zone exit sense", "zone enter sense"));
  } else {
    EXPECT_THAT(s.log, IsEmpty());
  }
}

// kToggles is indexed by the enum's value, so its order must follow Toggle's. DeactivateItsObject
// is 1, giving names such as ObjectDeactivated_Grown. Test names must be unique and hold only
// letters, digits and underscores, which also binds the names in kChanges.
std::string CaseName(const ::testing::TestParamInfo<PhysicsWorldReenable::ParamType>& info) {
  static const char* const kToggles[] = {"Disabled", "ObjectDeactivated", "BodyDeactivated"};
  return std::string(kToggles[static_cast<int>(std::get<0>(info.param))]) + "_" +
         std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Changes, PhysicsWorldReenable,
                         ::testing::Combine(::testing::Values(Toggle::DisableCollider,
                                                              Toggle::DeactivateItsObject,
                                                              Toggle::DeactivateTheBody),
                                            ::testing::ValuesIn(kChanges)),
                         CaseName);

// Queries never see a collider while it is off, whatever Bullet keeps of it, and see it as it is
// now as soon as it is back.
enum class Query { Ray, Sweep, Overlap };

class PhysicsWorldReenableQueries : public ::testing::TestWithParam<std::tuple<Query, bool>> {};

TEST_P(PhysicsWorldReenableQueries, ASwitchedOffColliderIsNeverFound) {
  const auto& [query, trigger] = GetParam();
  PhysicsScene s;
  GameObject& buoy = s.Object("buoy", {0, 0, 0});
  SphereCollider& sphere = s.Sphere(buoy, 1.0f, trigger);
  s.scene.RunFixedSteps(1);
  // Where a probe first meets the buoy coming from x = -5, or 0 for no meeting.
  auto probe = [&]() -> float {
    RaycastHit hit;
    std::vector<Collider*> found;
    switch (query) {
      case Query::Ray:
        return s.world.Raycast({-5, 0, 0}, {1, 0, 0}, hit, 10.0f) ? hit.point.x : 0.0f;
      case Query::Sweep:
        return s.world.SphereCast({-5, 0, 0}, 0.25f, {1, 0, 0}, hit, 10.0f) ? hit.point.x : 0.0f;
      case Query::Overlap:
        // Walks a tiny sphere towards the buoy in steps of 0.125, which floats hold exactly. For
        // radius 1, x = -1.125 is still clear (1.125 > 1.01) and x = -1 touches. The tolerance of
        // 0.13 used below leaves room for one step.
        for (float x = -5.0f; x < 0.0f; x += 0.125f) {
          if (s.world.OverlapSphere({x, 0, 0}, 0.01f, found) > 0) return x;
        }
        return 0.0f;
    }
    return 0.0f;
  };
  EXPECT_NEAR(probe(), -1.0f, 0.13f);
  sphere.SetEnabled(false);
  // Asked before any step, so switching off must take effect for queries at once; the same check
  // follows after a step.
  EXPECT_EQ(probe(), 0.0f);
  s.scene.RunFixedSteps(1);
  EXPECT_EQ(probe(), 0.0f);
  sphere.radius = 2.0f;
  sphere.SetEnabled(true);
  // Again no step since the collider came back: the radius set while it was off must already
  // count.
  EXPECT_NEAR(probe(), -2.0f, 0.13f);
}

INSTANTIATE_TEST_SUITE_P(Queries, PhysicsWorldReenableQueries,
                         ::testing::Combine(::testing::Values(Query::Ray, Query::Sweep, Query::Overlap),
                                            ::testing::Bool()));

TEST(PhysicsWorldReenable, ATriggerDestroyedWhileOffLeavesNothingBehind) {
  PhysicsScene s;
  GameObject& zone = s.Object("zone", {0, 0, 0});
  SphereCollider& sphere = s.Sphere(zone, 1.0f, true);
  GameObject& ball = s.Object("ball", {0, 0, 0});
  s.Body(ball, false).isKinematic = true;
  s.Sphere(ball, 0.5f);
  s.scene.RunFixedSteps(1);
  s.log.clear();
  sphere.SetEnabled(false);
  s.scene.RunFixedSteps(1);
  EXPECT_THAT(s.log, ElementsAre("zone exit ball", "ball exit zone"));
  s.scene.Destroy(zone);
  s.scene.RunFixedSteps(2);
  // A leftover zone would be met first, at x = -1, ahead of the ball's surface at x = -0.5, and
  // would raise the overlap count to 2.
  RaycastHit hit;
  EXPECT_TRUE(s.world.Raycast({-5, 0, 0}, {1, 0, 0}, hit, 10.0f));
  EXPECT_EQ(hit.collider->gameObject.name, "ball");
  std::vector<Collider*> found;
  EXPECT_EQ(s.world.OverlapSphere({0, 0, 0}, 2.0f, found), 1);
}

// A body whose only solid collider was off meets nothing; with it back, at whatever size it has
// now, it stands on the ground again.
class PhysicsWorldReenableSolid : public ::testing::TestWithParam<float> {};

TEST_P(PhysicsWorldReenableSolid, ABodyGivenBackItsColliderRestsOnTheGroundAtItsNewSize) {
  const float radius = GetParam();
  PhysicsScene s;
  GameObject& ground = s.Object("ground", {0, -0.5f, 0});
  s.Box(ground, {20, 1, 20});
  GameObject& ball = s.Object("ball", {0, 0.2f, 0});  // inside the ground while it has no collider
  Rigidbody& rb = s.Body(ball, false);
  SphereCollider& sphere = s.Sphere(ball, 0.5f);
  // Switched off before the first step, so the overlap with the ground never produces a contact or
  // a push.
  sphere.SetEnabled(false);
  s.scene.RunFixedSteps(5);
  EXPECT_NEAR(ball.transform.Position().y, 0.2f, 1e-4f) << "nothing to push it out";
  EXPECT_THAT(s.log, IsEmpty());
  sphere.radius = radius;
  sphere.SetEnabled(true);
  rb.useGravity = true;
  s.scene.RunSeconds(3.0f);
  // The ground's top is at y = 0 (centre -0.5, height 1), so a resting ball's centre is one radius
  // up. It comes back sunk in, by 0.3 for radius 0.5 and 0.8 for radius 1, and has to be pushed
  // out first.
  EXPECT_NEAR(ball.transform.Position().y, radius, 0.05f);
  EXPECT_THAT(s.log, ElementsAre("ground hit ball", "ball hit ground"));
}

// 0.5 is the size the collider had when it was switched off, 1.0 a size it gets only while off.
INSTANTIATE_TEST_SUITE_P(Radii, PhysicsWorldReenableSolid, ::testing::Values(0.5f, 1.0f));

}  // namespace
}  // namespace tw::platform
