/*
 * Checks that changes game code makes to transforms and colliders between fixed steps reach the
 * physics world at the next step. Animal builds a body with two parts in a PhysicsScene, a test
 * alters it, the scene runs a step, and HitAt casts a ray to see which part now lies at a point.
 * The table covers single gaps with one or two writes. The two tests after it cover a part that
 * leaves and rejoins its body, and a body that leaves while another stays.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "physics_test_scene.h"

namespace tw::platform {
namespace {

using testing::PhysicsScene;

// A floating body of two parts: its own sphere, and a box tail on a child two metres along x.
struct Animal {
  // Members are initialised in the order they are declared, not in the order of this list. The
  // body, sphere and tail need object, and the box needs tail, so moving a declaration below can
  // read a reference before it is bound.
  explicit Animal(PhysicsScene& s)
      : object(s.Object("animal", {0, 0, 0})),
        body(s.Body(object, false)),
        sphere(s.Sphere(object, 0.5f)),
        tail(s.scene.CreateObject("tail", &object.transform)),
        box(s.Box(tail, {1, 1, 1})) {
    tail.transform.SetLocalPosition({2, 0, 0});
  }
  GameObject& object;
  Rigidbody& body;
  SphereCollider& sphere;
  GameObject& tail;
  BoxCollider& box;
};

// What game code writes between two steps, and where the parts must be for queries after the
// next step: a ray straight down at hit finds that part, one at gone finds nothing.
struct SyncCase {
  // Also becomes part of the test's name through the generator at the end of the table, so it must
  // be unique and made of letters and digits.
  std::string name;
  std::function<void(Animal&)> change;
  glm::vec3 hit;
  std::string part;
  glm::vec3 gone;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SyncCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const SyncCase& c, std::ostream* os) { *os << c.name; }

class PhysicsWorldBodySync : public ::testing::TestWithParam<SyncCase> {};

// The ray starts 10 above p and is 20 long, so it covers heights from 10 above to 10 below. It
// returns the name of the object that owns the collider, not of the body, which is how the sphere
// ("animal") and the box ("tail") are told apart.
std::string HitAt(PhysicsWorld& world, const glm::vec3& p) {
  RaycastHit hit;
  if (!world.Raycast(p + glm::vec3(0, 10, 0), {0, -1, 0}, hit, 20.0f)) return "nothing";
  return hit.collider->gameObject.name;
}

TEST_P(PhysicsWorldBodySync, WhatGameCodeWritesReachesTheBodyAtTheNextStep) {
  const SyncCase& c = GetParam();
  PhysicsScene s;
  Animal animal(s);
  // The body has to exist in the world before the change, so that the test covers updating it and
  // not building it.
  s.scene.RunFixedSteps(3);
  // If the tail is not where it should be at the start, the checks after the change would prove
  // nothing, so the test stops here.
  ASSERT_EQ(HitAt(s.world, {2, 0, 0}), "tail");
  c.change(animal);
  // A single step on purpose: a change that needs two steps to arrive must fail.
  s.scene.RunFixedSteps(1);
  EXPECT_EQ(HitAt(s.world, c.hit), c.part);
  EXPECT_EQ(HitAt(s.world, c.gone), "nothing");
  // It stays there: nothing drifts back over the following steps.
  s.scene.RunFixedSteps(5);
  EXPECT_EQ(HitAt(s.world, c.hit), c.part);
  EXPECT_EQ(HitAt(s.world, c.gone), "nothing");
}

// Each gone point is empty only if the old or a wrong pose has really been left. For BodyScaled,
// doubling puts the tail's centre at x = 4 and makes the box 2 wide, so it spans 3 to 5 and x = 2
// is free.
INSTANTIATE_TEST_SUITE_P(Changes, PhysicsWorldBodySync,
                         ::testing::Values(SyncCase{"BodyMoved",
                                                    [](Animal& a) {
                                                      // The tail keeps its local offset: 10 + 2 = 12.
                                                      a.object.transform.SetPosition({10, 0, 0});
                                                    },
                                                    {12, 0, 0},
                                                    "tail",
                                                    {2, 0, 0}},
                                           SyncCase{"BodyMovedTwice",
                                                    [](Animal& a) {
                                                      a.object.transform.SetPosition({30, 0, 0});
                                                      // The last write before the step wins: the tail
                                                      // belongs at -10 + 2 = -8, and nothing may be left
                                                      // at 32, where the first write alone would have put
                                                      // it.
                                                      a.object.transform.SetPosition({-10, 0, 0});
                                                    },
                                                    {-8, 0, 0},
                                                    "tail",
                                                    {32, 0, 0}},
                                           SyncCase{"BodyTurned",
                                                    [](Animal& a) {
                                                      // A turn of +90 degrees about y takes +x to -z, so
                                                      // the tail goes from (2, 0, 0) to (0, 0, -2).
                                                      a.object.transform.SetRotation(glm::angleAxis(
                                                          glm::radians(90.0f), glm::vec3(0, 1, 0)));
                                                    },
                                                    {0, 0, -2},
                                                    "tail",
                                                    {2, 0, 0}},
                                           SyncCase{"BodyScaled",
                                                    [](Animal& a) { a.object.transform.SetLocalScale(2.0f); },
                                                    {4, 0, 0},
                                                    "tail",
                                                    {2, 0, 0}},
                                           SyncCase{"BodyMovedAndTailResized",
                                                    [](Animal& a) {
                                                      a.object.transform.SetPosition({10, 0, 0});
                                                      // The tail's centre is now at 12, and a box 5 wide
                                                      // reaches 14.5. The ray at 14 therefore hits only if
                                                      // both the move and the new size arrived; the old
                                                      // size ends at 12.5.
                                                      a.box.size = {5, 1, 1};
                                                    },
                                                    {14, 0, 0},
                                                    "tail",
                                                    {2, 0, 0}},
                                           SyncCase{"TailMoved",
                                                    [](Animal& a) {
                                                      // Only the child moves here. The body's own
                                                      // transform is untouched, so the step has to notice
                                                      // a change in a part's pose relative to its body.
                                                      a.tail.transform.SetLocalPosition({0, 0, 3});
                                                    },
                                                    {0, 0, 3},
                                                    "tail",
                                                    {2, 0, 0}},
                                           SyncCase{"TailReparentedAwayAsTheBodyMoves",
                                                    [](Animal& a) {
                                                      // Detaching keeps the tail's world position, so it
                                                      // stays at x = 2 when the body moves off. The order
                                                      // matters: moved first, the tail would have been
                                                      // carried to 12 before it was let go.
                                                      a.tail.transform.SetParent(nullptr);
                                                      a.object.transform.SetPosition({10, 0, 0});
                                                    },
                                                    {2, 0, 0},
                                                    "tail",
                                                    {12, 0, 0}},
                                           SyncCase{"SphereCentred",
                                                    [](Animal& a) {
                                                      // The collider's centre is an offset from its
                                                      // object, so the sphere leaves the origin while the
                                                      // transform stays there.
                                                      a.sphere.center = {0, 0, -4};
                                                    },
                                                    {0, 0, -4},
                                                    "animal",
                                                    {0, 0, 0}},
                                           SyncCase{"BodyMovedAndSphereGrown",
                                                    [](Animal& a) {
                                                      a.object.transform.SetPosition({0, 0, 10});
                                                      // At x = 1.2 the ray is inside the new radius of 1.4
                                                      // but outside the old 0.5, and it misses the tail,
                                                      // whose box starts at 1.5. A hit on "animal" thus
                                                      // needs both writes.
                                                      a.sphere.radius = 1.4f;
                                                    },
                                                    {1.2f, 0, 10},
                                                    "animal",
                                                    {0, 0, 0}}),
                         [](const ::testing::TestParamInfo<SyncCase>& info) { return info.param.name; });

// A body left with one part is that part's own shape; its parts' poses keep following it, so a
// part that rejoins later finds the others where the body took them.
TEST(PhysicsWorldBodySyncParts, APartRejoiningABodyThatMovedMeetsTheOthersWhereTheyAre) {
  PhysicsScene s;
  Animal animal(s);
  s.scene.RunFixedSteps(2);
  // Leaves the sphere as the body's only part while the box is away.
  animal.box.SetEnabled(false);
  // Moves and turns the body over five steps, ending at z = 20 and 150 degrees, so that a pose
  // kept from before the box left would be plainly wrong.
  for (int i = 1; i <= 5; ++i) {
    animal.object.transform.SetPosition({0, 0, 4.0f * static_cast<float>(i)});
    animal.object.transform.SetRotation(
        glm::angleAxis(glm::radians(30.0f * static_cast<float>(i)), glm::vec3(0, 1, 0)));
    s.scene.RunFixedSteps(1);
    // The sphere is centred on the object, so the turning does not affect where it is found.
    EXPECT_EQ(HitAt(s.world, animal.object.transform.Position()), "animal");
  }
  // Turned back in the same gap in which the box returns, so the tail is expected at a plain
  // offset of 2 along x. With the 150 degrees left in place it would be near (-1.7, 0, 19).
  animal.object.transform.SetRotation(glm::quat(1, 0, 0, 0));
  animal.box.SetEnabled(true);
  s.scene.RunFixedSteps(1);
  EXPECT_EQ(HitAt(s.world, {0, 0, 20}), "animal");
  EXPECT_EQ(HitAt(s.world, {2, 0, 20}), "tail");
  // After the rejoin both parts must again travel as one body, so the tail goes along and leaves
  // nothing at z = 20.
  animal.object.transform.SetPosition({0, 0, -20});
  s.scene.RunFixedSteps(1);
  EXPECT_EQ(HitAt(s.world, {2, 0, -20}), "tail");
  EXPECT_EQ(HitAt(s.world, {2, 0, 20}), "nothing");
}

// A body leaving the world changes nothing for the bodies that stay: one scaled afterwards still
// takes its parts along.
TEST(PhysicsWorldBodySyncParts, ABodyScaledAfterAnotherLeftTheWorldScalesItsParts) {
  PhysicsScene s;
  Animal gone(s);
  Animal stays(s);
  // Both animals are built at the origin; this one is moved away before the first step, so the two
  // never overlap in the world and rays at z = 10 meet only its parts.
  stays.object.transform.SetPosition({0, 0, 10});
  s.scene.RunFixedSteps(2);
  ASSERT_EQ(HitAt(s.world, {2, 0, 10}), "tail");
  // The removal and the scaling fall into the same gap, so one step has to deal with both. The
  // body that leaves is the one created first.
  gone.body.SetEnabled(false);
  stays.object.transform.SetLocalScale(2.0f);
  s.scene.RunFixedSteps(1);
  // The tail's offset doubles from 2 to 4 and its box now spans 3 to 5, which leaves x = 2 empty.
  EXPECT_EQ(HitAt(s.world, {4, 0, 10}), "tail");
  EXPECT_EQ(HitAt(s.world, {2, 0, 10}), "nothing");
}

}  // namespace
}  // namespace tw::platform
