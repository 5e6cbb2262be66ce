/*
 * Checks how a Rigidbody moves over fixed steps: falling and resting, driven as kinematic,
 * teleported, held by constraints, and pushed by forces, drag and explosions. Each test builds a
 * PhysicsScene, sets fields or queues forces on a body, runs steps and compares the transform and
 * velocity with values worked out by hand or with a second body. Forces and moves take effect in
 * the step after the call, so the steps run in between are part of what is tested. A step lasts
 * 0.02 s unless the test sets fixedDeltaTime.
 */
#include <gtest/gtest.h>

#include <string>

#include "physics_test_scene.h"
#include "platform/physics/constant_force.h"

namespace tw::platform {
namespace {

using testing::PhysicsScene;

// ---- resting on ground ----

enum class Ground { Box, Terrain };

class RigidbodyRests : public ::testing::TestWithParam<Ground> {};

TEST_P(RigidbodyRests, FallsUnderGravityAndComesToRest) {
  PhysicsScene s;
  GameObject& ground = s.scene.CreateObject("ground");
  float top = 0.0f;
  if (GetParam() == Ground::Box) {
    ground.transform.SetPosition({0, -0.5f, 0});
    s.Box(ground, {20, 1, 20});
  } else {
    // 21 × 21 samples a metre apart around the origin, at height 1; one raised edge row makes
    // the field's bounds uneven, which must not shift it.
    ground.transform.SetPosition({-10, 0, -10});
    std::vector<float> heights(21 * 21, 1.0f);
    // The first 21 samples form the raised edge row. The ball comes down over the middle of the
    // field, 10 m from any edge, so it only meets height 1.
    for (int c = 0; c < 21; ++c) heights[static_cast<size_t>(c)] = 3.0f;
    ASSERT_TRUE(ground.AddComponent<TerrainCollider>().SetHeights(21, 21, heights, 1.0f, 1.0f));
    // Height of the surface under the ball, so the same expectations serve both grounds.
    top = 1.0f;
  }
  GameObject& ball = s.Object("ball", {0, top + 5.0f, 0});
  Rigidbody& rb = s.Body(ball);
  s.Sphere(ball, 0.5f);

  s.scene.RunFixedSteps(25);  // 0.5 s of free fall: 25 semi-implicit steps drop g·dt²·(25·26/2)
  // The drop is 9.81 · 0.0004 · 325 ≈ 1.275 m. Moving before updating the velocity would sum to
  // 300 instead of 325 and give 1.177 m, well outside the tolerance. The ball is still over 3 m
  // clear of the ground here.
  EXPECT_NEAR(ball.transform.Position().y, top + 5.0f - 9.81f * 0.0004f * 325.0f, 1e-3f);
  EXPECT_NEAR(rb.velocity.y, -9.81f * 0.5f, 1e-3f);

  s.scene.RunFixedSteps(200);
  EXPECT_NEAR(ball.transform.Position().y, top + 0.5f, 0.05f);
  EXPECT_NEAR(glm::length(rb.velocity), 0.0f, 0.05f);
  EXPECT_NEAR(ball.transform.Position().x, 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Ground, RigidbodyRests, ::testing::Values(Ground::Box, Ground::Terrain));

// What is changed while a ball rests on the floor decides whether it stays there: the rule the
// solver follows, for a pair it met before, is the one the colliders and the layer matrix give now.
struct LandingCase {
  const char* name;
  // Called once the ball has settled. A change may run steps itself, so that the solver meets the
  // resting pair under a halfway state before the last edit.
  void (*change)(PhysicsScene& s, GameObject& ball, SphereCollider& sphere);
  bool stays;
};

// Layer the ball is moved to; the ground stays on layer 0, so ignoring the pair 0 and 6 concerns
// just these two.
constexpr int kGhostLayer = 6;

const LandingCase kLandings[] = {
    {"Nothing", [](PhysicsScene&, GameObject&, SphereCollider&) {}, true},
    {"MadeATrigger", [](PhysicsScene&, GameObject&, SphereCollider& c) { c.isTrigger = true; }, false},
    {"MovedToAnIgnoredLayer",
     [](PhysicsScene& s, GameObject& ball, SphereCollider&) {
       // Ignoring the pair first does nothing while the ball is still on layer 0; the step
       // confirms the old contact, and then the layer change alone must end it.
       s.world.IgnoreLayerCollision(0, kGhostLayer);
       s.scene.RunFixedSteps(1);
       ball.SetLayer(kGhostLayer);
     },
     false},
    {"ItsLayerIgnored",
     [](PhysicsScene& s, GameObject& ball, SphereCollider&) {
       // The reverse order: the ball rests a step on its new layer, and then the matrix alone
       // changes.
       ball.SetLayer(kGhostLayer);
       s.scene.RunFixedSteps(1);
       s.world.IgnoreLayerCollision(0, kGhostLayer);
     },
     false},
    {"IgnoredForAStepOnly",
     [](PhysicsScene& s, GameObject& ball, SphereCollider&) {
       // One step without contact drops the ball by about 9.81 · 0.0004 ≈ 0.004 m, so once the
       // pair counts again the ground must catch it within the 0.05 tolerance.
       s.world.IgnoreLayerCollision(0, kGhostLayer);
       ball.SetLayer(kGhostLayer);
       s.scene.RunFixedSteps(1);
       s.world.IgnoreLayerCollision(0, kGhostLayer, false);
     },
     true},
    {"ASolidPartBack",
     [](PhysicsScene& s, GameObject& ball, SphereCollider& c) {
       // The first sphere stays a trigger. The ball can only be held by the second, solid one,
       // added after a step in which the body had no solid part.
       c.isTrigger = true;
       s.scene.RunFixedSteps(1);
       s.Sphere(ball, 0.5f);
     },
     true},
};

class RigidbodyLanding : public ::testing::TestWithParam<LandingCase> {};

TEST_P(RigidbodyLanding, FollowsTheRuleAsItIsNow) {
  PhysicsScene s;
  GameObject& ground = s.Object("ground", {0, -0.5f, 0});
  s.Box(ground, {20, 1, 20});
  GameObject& ball = s.Object("ball", {0, 0.6f, 0});
  s.Body(ball);
  SphereCollider& sphere = s.Sphere(ball, 0.5f);
  s.scene.RunFixedSteps(60);
  ASSERT_NEAR(ball.transform.Position().y, 0.5f, 0.05f);
  GetParam().change(s, ball, sphere);
  // Two seconds, in which a ball let go falls nearly 20 m.
  s.scene.RunFixedSteps(100);
  if (GetParam().stays) {
    EXPECT_NEAR(ball.transform.Position().y, 0.5f, 0.05f);
  } else {
    // The slab's underside is at -1, so below -2 the ball has passed right through it.
    EXPECT_LT(ball.transform.Position().y, -2.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Changes, RigidbodyLanding, ::testing::ValuesIn(kLandings),
                         [](const ::testing::TestParamInfo<LandingCase>& info) {
                           return std::string(info.param.name);
                         });

// ---- kinematic ----

TEST(Rigidbody, KinematicIgnoresForcesAndGravityAndMovesWhereItIsSent) {
  PhysicsScene s;
  GameObject& o = s.Object("k", {1, 2, 3});
  Rigidbody& rb = s.Body(o);
  rb.isKinematic = true;
  s.Sphere(o, 0.5f);
  // Gravity is on and each push would move a dynamic body, so the exact comparisons below fail if
  // even one of them gets through.
  rb.AddForce({100, 100, 100});
  rb.AddForce({5, 5, 5}, ForceMode::Impulse);
  rb.AddForce({5, 5, 5}, ForceMode::VelocityChange);
  rb.AddTorque({5, 5, 5}, ForceMode::VelocityChange);
  s.scene.RunFixedSteps(10);
  EXPECT_EQ(o.transform.Position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(o.transform.Rotation(), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(rb.velocity, glm::vec3(0.0f));

  // Takes effect in the next step, which must land on the target exactly.
  rb.MovePosition({4, 2, 3});
  s.scene.RunFixedSteps(1);
  EXPECT_EQ(o.transform.Position(), glm::vec3(4, 2, 3));

  // Switched back to dynamic, gravity takes it.
  rb.isKinematic = false;
  // The upward pushes from before must be gone by now: kept, they would lift the body instead of
  // letting it fall.
  s.scene.RunFixedSteps(5);
  EXPECT_LT(o.transform.Position().y, 2.0f);
}

TEST(Rigidbody, KinematicBodyPushesADynamicOne) {
  PhysicsScene s;
  GameObject& pusher = s.Object("pusher", {0, 0, 0});
  Rigidbody& k = s.Body(pusher, false);
  k.isKinematic = true;
  s.Box(pusher, {1, 1, 1});
  GameObject& crate = s.Object("crate", {1.2f, 0, 0});
  s.Body(crate, false);
  s.Box(crate, {1, 1, 1});
  // The crate starts 0.2 away, face to face, and the pusher advances 0.04 a step, so they meet
  // after 5 steps. At the end the pusher is at 1.0 and a crate just touching it would be at 2.0;
  // the check at 1.5 leaves room for overlap.
  for (int i = 1; i <= 25; ++i) {
    k.MovePosition({0.04f * static_cast<float>(i), 0, 0});
    s.scene.RunFixedSteps(1);
  }
  EXPECT_GT(crate.transform.Position().x, 1.5f);
}

TEST(Rigidbody, WritingTheTransformTeleportsADynamicBody) {
  PhysicsScene s;
  GameObject& o = s.Object("b", {0, 10, 0});
  Rigidbody& rb = s.Body(o, false);
  s.Sphere(o, 0.5f);
  rb.velocity = {1, 0, 0};
  s.scene.RunFixedSteps(5);
  o.transform.SetPosition({50, 10, 0});
  s.scene.RunFixedSteps(1);
  // The step starts from the written position and keeps the velocity: 50 + 1 · 0.02 = 50.02.
  EXPECT_NEAR(o.transform.Position().x, 50.02f, 1e-4f);
  EXPECT_NEAR(rb.velocity.x, 1.0f, 1e-5f);
}

// A moving body with no solid part is stepped outside Bullet's world; it must move exactly as a
// twin in that world does, to the bit. The twin's solid sphere (radius 1, mass 1) has the same
// inertia as a body without shapes, and neither can touch the other.
TEST(Rigidbody, ABodyWithoutSolidPartsMovesAsItsTwinInBulletsWorld) {
  for (const RigidbodyConstraints held :
       {RigidbodyConstraints::None,
        RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationZ}) {
    PhysicsScene s;
    GameObject& apart = s.Object("apart", {1, 2, 3});
    GameObject& twin = s.Object("twin", {1, 2, 3});
    Rigidbody& a = s.Body(apart);
    Rigidbody& b = s.Body(twin);
    s.Sphere(apart, 1.0f, true);
    s.Sphere(twin, 1.0f);
    for (Rigidbody* rb : {&a, &b}) {
      rb->constraints = held;
      rb->velocity = {0.3f, -0.0f, 2.5f};
      rb->angularVelocity = {0.7f, -1.9f, 4.0f};
      rb->drag = 0.2f;
      rb->angularDrag = 0.05f;
    }
    for (int step = 0; step < 120; ++step) {
      // Runs from -3 to 3 and starts again every 7 steps, so the push and the torque differ from
      // one step to the next.
      const float k = static_cast<float>(step % 7) - 3.0f;
      for (Rigidbody* rb : {&a, &b}) {
        rb->AddForce({k, 0.5f, -k}, ForceMode::Force);
        rb->AddTorque({0.1f * k, 0.3f, -0.2f}, ForceMode::Acceleration);
      }
      // Halfway through, both are teleported alike, so the match must also survive a written
      // transform.
      if (step == 60) {
        apart.transform.SetPosition({-4, 1, 0});
        twin.transform.SetPosition({-4, 1, 0});
      }
      s.scene.RunFixedSteps(1);
      // Exact comparison, and ASSERT stops at the first step that differs, since the steps after
      // it would inherit the difference.
      ASSERT_EQ(apart.transform.Position(), twin.transform.Position()) << "step " << step;
      ASSERT_EQ(apart.transform.Rotation(), twin.transform.Rotation()) << "step " << step;
      ASSERT_EQ(a.velocity, b.velocity) << "step " << step;
      ASSERT_EQ(a.angularVelocity, b.angularVelocity) << "step " << step;
    }
    // Two bodies that both stood still would match as well; this shows they moved on after the
    // teleport.
    EXPECT_NE(apart.transform.Position(), glm::vec3(-4, 1, 0));
  }
}

// ---- constraints ----

struct ConstraintCase {
  const char* name;
  RigidbodyConstraints constraints;
  glm::vec3 velocity;
  glm::vec3 angularVelocity;
  // A held axis must end exactly where it began, and any other axis must have changed, so a case
  // needs something that moves the body along each axis marked false.
  glm::bvec3 positionHeld;
  // When false, the rotation is not checked at all.
  bool rotationHeld;
};

class RigidbodyConstraintsHold : public ::testing::TestWithParam<ConstraintCase> {};

TEST_P(RigidbodyConstraintsHold, AgainstGravityVelocityAndSpin) {
  const ConstraintCase& c = GetParam();
  PhysicsScene s;
  GameObject& floor = s.scene.CreateObject("floor");
  floor.transform.SetPosition({0, -0.5f, 0});
  s.Box(floor, {100, 1, 100});
  GameObject& o = s.Object("b", {0, 0.6f, 0});
  Rigidbody& rb = s.Body(o);
  s.Box(o, {1, 1, 1});
  rb.constraints = c.constraints;
  rb.velocity = c.velocity;
  rb.angularVelocity = c.angularVelocity;
  // Without this, drag would slow a spin that the constraints let through.
  rb.angularDrag = 0.0f;
  const glm::vec3 start = o.transform.Position();
  s.scene.RunFixedSteps(50);
  const glm::vec3 end = o.transform.Position();
  for (int i = 0; i < 3; ++i) {
    if (c.positionHeld[i]) {
      EXPECT_EQ(end[i], start[i]) << "axis " << i;
    } else {
      EXPECT_NE(end[i], start[i]) << "axis " << i;
    }
  }
  if (c.rotationHeld) {
    EXPECT_EQ(o.transform.Rotation(), glm::quat(1, 0, 0, 0));
  }
}

// With y frozen the box hangs at 0.6 over the floor. With x and z frozen it is thrown up at 4 m/s,
// is back down within the second and rests near 0.5, so y still differs from 0.6. In
// FreezeRotation, z counts as held because nothing pushes along it, not because it is frozen.
INSTANTIATE_TEST_SUITE_P(
    Cases, RigidbodyConstraintsHold,
    ::testing::Values(
        ConstraintCase{"FreezeY",
                       RigidbodyConstraints::FreezePositionY,
                       {2, 0, 1},
                       {0, 0, 0},
                       {false, true, false},
                       true},
        ConstraintCase{"FreezeXZ",
                       RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ,
                       {3, 4, 3},
                       {0, 0, 0},
                       {true, false, true},
                       false},
        ConstraintCase{
            "FreezeAll", RigidbodyConstraints::FreezeAll, {3, 4, 3}, {5, 5, 5}, {true, true, true}, true},
        ConstraintCase{"FreezeRotation",
                       RigidbodyConstraints::FreezeRotation,
                       {2, 3, 0},
                       {8, -6, 4},
                       {false, false, true},
                       true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Rigidbody, FrozenRotationAxisTurnsOnlyAboutTheOthers) {
  PhysicsScene s;
  GameObject& o = s.Object("b", {0, 0, 0});
  Rigidbody& rb = s.Body(o, false);
  s.Sphere(o, 0.5f);
  rb.constraints = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
  // Adds spin about all three axes at once; the frozen x and z parts must be dropped without
  // touching y.
  rb.AddTorque({3, 2, 3}, ForceMode::VelocityChange);
  s.scene.RunFixedSteps(10);
  EXPECT_FLOAT_EQ(rb.angularVelocity.x, 0.0f);
  EXPECT_FLOAT_EQ(rb.angularVelocity.z, 0.0f);
  // Angular drag is left at its default, taken as 0.05: each step divides the spin by 1 + 0.05 ·
  // 0.02 = 1.001, so ten steps bring 2 down to about 1.980.
  EXPECT_NEAR(rb.angularVelocity.y, 2.0f * std::pow(1.0f / (1.0f + 0.05f * 0.02f), 10.0f), 1e-4f);
}

// ---- force modes ----

struct ForceCase {
  ForceMode mode;
  float step;
};

class RigidbodyForceModes : public ::testing::TestWithParam<ForceCase> {};

TEST_P(RigidbodyForceModes, ChangeVelocityByTheirAmountInOneStep) {
  const auto [mode, dt] = GetParam();
  PhysicsScene s;
  s.scene.time.fixedDeltaTime = dt;
  GameObject& o = s.Object("b", {0, 0, 0});
  Rigidbody& rb = s.Body(o, false);
  s.Sphere(o, 0.5f);
  // A mass other than 1 separates the modes that divide by it from those that don't.
  rb.mass = 2.0f;
  rb.angularDrag = 0.0f;
  rb.velocity = {1, 0, 0};
  s.scene.RunFixedSteps(1);

  const glm::vec3 f(3, -4, 5);
  rb.AddForce(f, mode);
  rb.AddTorque(f, mode);
  s.scene.RunFixedSteps(1);
  glm::vec3 expected = f;
  // For x = 3, mass 2 and a step of 0.02 s: Force gives 3 · 0.02 / 2 = 0.03, Acceleration 0.06,
  // Impulse 1.5 and VelocityChange 3.
  switch (mode) {
    case ForceMode::Force:
      expected = f * dt / 2.0f;
      break;
    case ForceMode::Acceleration:
      expected = f * dt;
      break;
    case ForceMode::Impulse:
      expected = f / 2.0f;
      break;
    case ForceMode::VelocityChange:
      break;
  }
  const glm::vec3 dv = rb.velocity - glm::vec3(1, 0, 0);
  // The fixed part of the tolerance serves the short step, where Force expects only 0.0003 on x
  // and a purely relative bound would be finer than float rounding near velocity 1.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(dv[i], expected[i], 1e-5f + 1e-4f * std::abs(expected[i])) << i;
  // Mass-free modes change the spin by the same amount; the others through the inertia.
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(rb.angularVelocity[i], expected[i], 1e-5f + 1e-4f * std::abs(expected[i]));
  } else {
    // Only the direction is checked here, as the size depends on the sphere's inertia.
    EXPECT_GT(glm::dot(rb.angularVelocity, f), 0.0f);
  }
  // Nothing lingers into the next step.
  const glm::vec3 v = rb.velocity;
  s.scene.RunFixedSteps(1);
  EXPECT_EQ(rb.velocity, v);
}

// Each mode runs at two step lengths a hundredfold apart: Force and Acceleration must scale with
// the step, Impulse and VelocityChange must not.
INSTANTIATE_TEST_SUITE_P(
    Modes, RigidbodyForceModes,
    ::testing::Values(ForceCase{ForceMode::Force, 0.02f}, ForceCase{ForceMode::Force, 0.0002f},
                      ForceCase{ForceMode::Acceleration, 0.02f}, ForceCase{ForceMode::Acceleration, 0.0002f},
                      ForceCase{ForceMode::Impulse, 0.02f}, ForceCase{ForceMode::Impulse, 0.0002f},
                      ForceCase{ForceMode::VelocityChange, 0.02f},
                      ForceCase{ForceMode::VelocityChange, 0.0002f}));

TEST(Rigidbody, DragAndGravityFollowTheStepLength) {
  PhysicsScene s;
  s.scene.time.fixedDeltaTime = 0.0002f;
  GameObject& o = s.Object("b", {0, 0, 0});
  Rigidbody& rb = s.Body(o);
  rb.drag = 2.0f;
  rb.velocity = {10, 0, 0};
  s.scene.RunFixedSteps(100);  // 0.02 s
  // Each step divides the speed by 1.0004, and a hundred of them leave about 9.608. A single 0.02
  // s step would leave 9.615, which the tolerance rejects.
  EXPECT_NEAR(rb.velocity.x, 10.0f * std::pow(1.0f / (1.0f + 2.0f * 0.0002f), 100.0f), 1e-3f);
  EXPECT_LT(rb.velocity.y, 0.0f);
}

TEST(Rigidbody, ExplosionPushesAwayFadingWithDistance) {
  PhysicsScene s;
  GameObject& near = s.Object("near", {2, 0, 0});
  GameObject& far = s.Object("far", {0, 0, 20});
  Rigidbody& a = s.Body(near, false);
  Rigidbody& b = s.Body(far, false);
  a.AddExplosionForce(10, {0, 0, 0}, 8, 0, ForceMode::Impulse);
  b.AddExplosionForce(10, {0, 0, 0}, 8, 0, ForceMode::Impulse);
  s.scene.RunFixedSteps(1);
  // At distance 2 of radius 8 three quarters of the strength remain, 7.5; the other body, 20 away,
  // is out of reach and must not move at all.
  EXPECT_NEAR(a.velocity.x, 10.0f * (1.0f - 2.0f / 8.0f), 1e-4f);
  EXPECT_EQ(b.velocity, glm::vec3(0.0f));
}

TEST(ConstantForce, AcceleratesItsBodyEveryStep) {
  PhysicsScene s;
  GameObject& o = s.Object("b", {0, 0, 0});
  Rigidbody& rb = s.Body(o, false);
  rb.mass = 4.0f;
  o.AddComponent<ConstantForce>().force = {8, 0, 0};
  s.scene.RunFixedSteps(50);
  // 8 / 4 = 2 m/s² over 50 · 0.02 = 1 s gives 2 m/s. A force applied in one step only would give
  // 0.04.
  EXPECT_NEAR(rb.velocity.x, 8.0f / 4.0f * 1.0f, 1e-3f);
}

}  // namespace
}  // namespace tw::platform
