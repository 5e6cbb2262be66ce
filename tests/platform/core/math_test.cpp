/*
 * Compares the scalar, vector, angle and quaternion helpers with values worked out by hand, then
 * feeds them degenerate input to see that nothing turns into NaN or infinity. Most tests fill a
 * table whose rows call the helper while the table is being built, then loop over it and report a
 * failing row by its label. Vectors are compared through ExpectNear and rotations mostly through
 * ExpectSameRotation, which ignores quaternion sign. The tests share no state; the one value
 * carried between calls is the velocity that SmoothDamp takes by reference and updates.
 */
#include "platform/core/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace tw::platform::math {
namespace {

using glm::quat;
using glm::vec3;

// The tolerance is absolute and applies to each component separately, so it suits values of
// ordinary size. A NaN component fails too, since its difference is not within any tolerance.
void ExpectNear(const vec3& actual, const vec3& expected, float eps = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

// Two quaternions are the same rotation when they agree up to sign.
void ExpectSameRotation(const quat& actual, const quat& expected, float eps = 1e-4f) {
  // For unit quaternions the dot product is the cosine of half the angle between them. With eps at
  // 1e-4, rotations up to about 1.6 degrees apart still pass, so use Angle or ToEuler where finer
  // precision matters. A result that is far from unit length fails as well.
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, eps)
      << "actual " << actual.w << " " << actual.x << " " << actual.y << " " << actual.z;
}

// isfinite rejects both infinities and NaN, so one check covers overflow as well as invalid
// operations.
bool Finite(const vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const quat& q) { return std::isfinite(q.w) && Finite(vec3(q.x, q.y, q.z)); }

// The actual value is computed while the table is initialised, so every helper call of the test
// runs before the first comparison.
struct ScalarCase {
  const char* what;
  float actual;
  float expected;
};

// DeltaAngle answers in the range above -180 up to and including 180, which is why a half turn
// either way reads +180. LerpAngle adds a share of that difference without wrapping: from 350 to
// 10 the difference is 20, so halfway is 350 + 10 = 360, not 0.
TEST(Math, ScalarHelpers) {
  // With crossed bounds the low one wins: clamping 1 between 3 and 0 gives 3. PingPong has a
  // period of twice its length, so time -1 with length 2 wraps to 3, which lies on the falling
  // half and gives 1.
  const ScalarCase cases[] = {
      {"Clamp01 below", Clamp01(-1.0f), 0.0f},
      {"Clamp01 above", Clamp01(2.0f), 1.0f},
      {"Clamp01 inside", Clamp01(0.3f), 0.3f},
      {"Clamp above", Clamp(5.0f, 0.0f, 3.0f), 3.0f},
      {"Clamp crossed bounds", Clamp(1.0f, 3.0f, 0.0f), 3.0f},
      {"Clamp int", static_cast<float>(Clamp(-4, 0, 9)), 0.0f},
      {"Lerp", Lerp(0.0f, 10.0f, 0.25f), 2.5f},
      {"Lerp clamps above", Lerp(0.0f, 10.0f, 2.0f), 10.0f},
      {"Lerp clamps below", Lerp(0.0f, 10.0f, -1.0f), 0.0f},
      {"LerpUnclamped", LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f},
      {"InverseLerp", InverseLerp(2.0f, 4.0f, 3.0f), 0.5f},
      {"InverseLerp reversed", InverseLerp(4.0f, 2.0f, 3.5f), 0.25f},
      {"InverseLerp clamps", InverseLerp(2.0f, 4.0f, 10.0f), 1.0f},
      {"InverseLerp empty range", InverseLerp(2.0f, 2.0f, 5.0f), 0.0f},
      {"Repeat over", Repeat(370.0f, 360.0f), 10.0f},
      {"Repeat negative", Repeat(-10.0f, 360.0f), 350.0f},
      {"Repeat whole turns", Repeat(720.0f, 360.0f), 0.0f},
      {"Repeat zero length", Repeat(5.0f, 0.0f), 0.0f},
      {"Repeat negative length", Repeat(5.0f, -2.0f), 0.0f},
      {"PingPong rising", PingPong(1.0f, 2.0f), 1.0f},
      {"PingPong falling", PingPong(3.0f, 2.0f), 1.0f},
      {"PingPong back at zero", PingPong(4.0f, 2.0f), 0.0f},
      {"PingPong negative time", PingPong(-1.0f, 2.0f), 1.0f},
      {"PingPong zero length", PingPong(3.0f, 0.0f), 0.0f},
      {"MoveTowards steps", MoveTowards(0.0f, 10.0f, 3.0f), 3.0f},
      {"MoveTowards arrives", MoveTowards(0.0f, 10.0f, 20.0f), 10.0f},
      {"MoveTowards down", MoveTowards(10.0f, 0.0f, 3.0f), 7.0f},
      {"MoveTowards negative moves away", MoveTowards(0.0f, 10.0f, -3.0f), -3.0f},
      {"WrapAngle", WrapAngle(-90.0f), 270.0f},
      {"WrapAngle full turn", WrapAngle(360.0f), 0.0f},
      {"DeltaAngle across zero down", DeltaAngle(10.0f, 350.0f), -20.0f},
      {"DeltaAngle across zero up", DeltaAngle(350.0f, 10.0f), 20.0f},
      {"DeltaAngle half turn", DeltaAngle(0.0f, 180.0f), 180.0f},
      {"DeltaAngle half turn back", DeltaAngle(0.0f, -180.0f), 180.0f},
      {"DeltaAngle many turns", DeltaAngle(1080.0f, 30.0f), 30.0f},
      {"DeltaAngle same", DeltaAngle(45.0f, 405.0f), 0.0f},
      {"LerpAngle across zero", LerpAngle(350.0f, 10.0f, 0.5f), 360.0f},
      {"LerpAngle across zero down", LerpAngle(10.0f, 350.0f, 0.5f), 0.0f},
      {"LerpAngle shortest way", LerpAngle(0.0f, 270.0f, 0.5f), -45.0f},
      {"LerpAngle clamps", LerpAngle(0.0f, 90.0f, 2.0f), 90.0f},
      {"MoveTowardsAngle steps", MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f},
      {"MoveTowardsAngle arrives", MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f},
      {"MoveTowardsAngle down", MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f},
  };
  // The label is streamed into the failure because every row reports from this same line.
  for (const ScalarCase& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-4f) << c.what;
}

// The tolerance grows with the size of the operands: half a unit is close enough at a million,
// while 1e-5 is already too much at one.
TEST(Math, Approximately) {
  EXPECT_TRUE(Approximately(1.0f, 1.0f + 5e-7f));
  EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_TRUE(Approximately(0.0f, 0.0f));
  EXPECT_TRUE(Approximately(0.1f + 0.2f, 0.3f));
  EXPECT_FALSE(Approximately(1.0f, 1.00001f));
  // Near zero the relative tolerance shrinks away, so even 1e-30 does not count as zero. Code that
  // tests a computed value against zero needs its own threshold.
  EXPECT_FALSE(Approximately(0.0f, 1e-30f));
  EXPECT_FALSE(Approximately(-1.0f, 1.0f));
}

// The velocity must be kept by the caller and passed back on each call, as it carries the motion
// from step to step. The first run covers 120 steps of 1/60, two seconds, which is more than six
// smoothing times.
TEST(Math, SmoothDampApproachesWithoutOvershootAndHonoursMaxSpeed) {
  float x = 0.0f;
  float v = 0.0f;
  float previous = x;
  for (int i = 0; i < 120; ++i) {
    x = SmoothDamp(x, 10.0f, v, 0.3f, 1.0f / 60.0f);
    // Comparing with the previous step catches a wobble on the way that a check of the final value
    // alone would miss.
    ASSERT_GE(x, previous) << "monotonic at step " << i;
    ASSERT_LE(x, 10.0f) << "no overshoot at step " << i;
    previous = x;
  }
  EXPECT_NEAR(x, 10.0f, 0.01f);

  // The target is far enough away for the speed limit to govern the whole run: 60 steps of 1/60 at
  // 5 units per second cover at most 5 units. It has its own velocity, since the one above belongs
  // to the earlier motion.
  float capped = 0.0f;
  float cv = 0.0f;
  for (int i = 0; i < 60; ++i) capped = SmoothDamp(capped, 100.0f, cv, 0.1f, 1.0f / 60.0f, 5.0f);
  EXPECT_LE(capped, 5.0f + 1e-3f) << "one second at 5 units per second";

  // The target (3, 0, 4) is 5 from the origin, so while the point moves along the straight line to
  // it, a length above 5 would mean overshoot.
  vec3 p(0.0f);
  vec3 pv(0.0f);
  for (int i = 0; i < 120; ++i) {
    p = SmoothDamp(p, vec3(3, 0, 4), pv, 0.3f, 1.0f / 60.0f);
    ASSERT_LE(Length(p), 5.0f + 1e-4f);
  }
  ExpectNear(p, {3, 0, 4}, 0.01f);
}

TEST(Math, SmoothDampDegenerateTimesStayFinite) {
  // The velocity starts at a value other than zero so that the zero-time call can be seen to leave
  // it alone.
  float v = 2.0f;
  EXPECT_EQ(SmoothDamp(1.0f, 5.0f, v, 0.3f, 0.0f), 1.0f) << "no time passed";
  EXPECT_EQ(v, 2.0f);
  // Smoothing time is a natural divisor, so zero is the value most likely to produce NaN. The
  // velocity is checked along with the position because a bad one would spoil the next call.
  float x = SmoothDamp(1.0f, 5.0f, v, 0.0f, 0.02f);
  EXPECT_TRUE(std::isfinite(x) && std::isfinite(v));
  EXPECT_NEAR(x, 5.0f, 1e-3f) << "a zero smoothing time snaps";
  float still = 0.0f;
  // A negative speed limit must not push the value away from its target: it stays at 1.
  // MoveTowards differs here, as its negative step does move away.
  EXPECT_EQ(SmoothDamp(1.0f, 5.0f, still, 0.3f, 0.02f, -1.0f), 1.0f) << "negative speed holds";
  vec3 pv(1.0f);
  // Negative elapsed time is treated like zero, and the vector overload returns its current value.
  ExpectNear(SmoothDamp(vec3(1), vec3(2), pv, 0.3f, -1.0f), vec3(1));
}

struct VectorCase {
  const char* what;
  vec3 actual;
  vec3 expected;
};

// Axes and normals need not have unit length. Projecting (2, 3, 4) on (0, 5, 0) gives 15 / 25 =
// 0.6 of the axis, hence (0, 3, 0). A zero axis gives a zero projection, and a zero plane normal
// leaves the vector unchanged.
TEST(Math, VectorHelpers) {
  // The x and y of a unit vector at 45 degrees, about 0.7071.
  const float r = std::sqrt(0.5f);
  // Slerp turns the direction and interpolates the length separately: halfway from length 2 to
  // length 4 is length 3 at 45 degrees. RotateTowards likewise has two limits, degrees first and
  // then length, so a step of 0.5 takes length 1 to 1.5 even when the turn is complete. The 3e38
  // row would overflow a float if its components were squared directly.
  const VectorCase cases[] = {
      {"Project", Project({2, 3, 4}, {0, 5, 0}), {0, 3, 0}},
      {"Project on zero", Project({2, 3, 4}, {0, 0, 0}), {0, 0, 0}},
      {"Project zero", Project({0, 0, 0}, {1, 1, 0}), {0, 0, 0}},
      {"ProjectOnPlane", ProjectOnPlane({2, 3, 4}, {0, -2, 0}), {2, 0, 4}},
      {"ProjectOnPlane zero normal", ProjectOnPlane({2, 3, 4}, {0, 0, 0}), {2, 3, 4}},
      {"ProjectOnPlane parallel", ProjectOnPlane({0, 3, 0}, {0, 1, 0}), {0, 0, 0}},
      {"Normalized", Normalized({0, 0, -7}), {0, 0, -1}},
      {"Normalized zero", Normalized({0, 0, 0}), {0, 0, 0}},
      {"Normalized huge", Normalized({3e38f, 3e38f, 0}), {r, r, 0}},
      {"Normalized denormal", Normalized({1e-40f, 0, 0}), {0, 0, 0}},
      {"ClampMagnitude longer", ClampMagnitude({3, 0, 4}, 2.5f), {1.5f, 0, 2}},
      {"ClampMagnitude shorter", ClampMagnitude({3, 0, 4}, 10.0f), {3, 0, 4}},
      {"ClampMagnitude negative max", ClampMagnitude({3, 0, 4}, -1.0f), {0, 0, 0}},
      {"ClampMagnitude zero", ClampMagnitude({0, 0, 0}, 1.0f), {0, 0, 0}},
      {"Lerp", Lerp(vec3(0), vec3(2, 4, 6), 0.5f), {1, 2, 3}},
      {"Lerp clamps", Lerp(vec3(0), vec3(2, 4, 6), 3.0f), {2, 4, 6}},
      {"LerpUnclamped", LerpUnclamped(vec3(0), vec3(2, 4, 6), -1.0f), {-2, -4, -6}},
      {"Slerp perpendicular", Slerp({2, 0, 0}, {0, 4, 0}, 0.5f), vec3(r, r, 0) * 3.0f},
      {"Slerp clamps", Slerp({2, 0, 0}, {0, 4, 0}, 7.0f), {0, 4, 0}},
      {"Slerp parallel", Slerp({1, 0, 0}, {3, 0, 0}, 0.5f), {2, 0, 0}},
      {"Slerp zero start", Slerp({0, 0, 0}, {0, 4, 0}, 0.25f), {0, 1, 0}},
      {"SlerpUnclamped past the end", SlerpUnclamped({1, 0, 0}, {0, 1, 0}, 2.0f), {-1, 0, 0}},
      {"MoveTowards steps", MoveTowards({0, 0, 0}, {0, 0, 10}, 4.0f), {0, 0, 4}},
      {"MoveTowards arrives", MoveTowards({0, 0, 0}, {0, 0, 10}, 40.0f), {0, 0, 10}},
      {"MoveTowards same point", MoveTowards({1, 2, 3}, {1, 2, 3}, 1.0f), {1, 2, 3}},
      {"RotateTowards turns by the step", RotateTowards({1, 0, 0}, {0, 0, 2}, 45.0f, 0.0f), {r, 0, r}},
      {"RotateTowards turns and grows", RotateTowards({1, 0, 0}, {0, 0, 2}, 90.0f, 0.5f), {0, 0, 1.5f}},
      {"RotateTowards arrives", RotateTowards({1, 0, 0}, {0, 0, 2}, 180.0f, 5.0f), {0, 0, 2}},
      {"RotateTowards negative step holds", RotateTowards({1, 0, 0}, {0, 0, 1}, -30.0f, 0.0f), {1, 0, 0}},
      {"RotateTowards from zero", RotateTowards({0, 0, 0}, {0, 0, 2}, 10.0f, 0.5f), {0, 0, 0.5f}},
      {"FlatDirection", FlatDirection({3, 5, 4}), {0.6f, 0, 0.8f}},
      {"FlatDirection vertical", FlatDirection({0, -5, 0}), {0, 0, 0}},
      {"FlatDirection zero", FlatDirection({0, 0, 0}), {0, 0, 0}},
      {"Flatten", Flatten({3, 5, 4}), {3, 0, 4}},
  };
  for (const VectorCase& c : cases) {
    // Failures are raised inside ExpectNear, so without this trace they would not show which row
    // they came from.
    SCOPED_TRACE(c.what);
    ExpectNear(c.actual, c.expected);
  }
}

// Opposite vectors do not define a plane to turn in, so the halfway direction is open. The test
// asks only that it is perpendicular to the start and keeps its length.
TEST(Math, SlerpOfOppositeVectorsTurnsThroughAPerpendicular) {
  // Different axes are tried because a fallback built from one fixed axis would break down for
  // vectors parallel to it.
  for (const vec3& a : {vec3(1, 0, 0), vec3(0, 1, 0), vec3(0, 0, -3), vec3(1, 1, 1)}) {
    const vec3 mid = Slerp(a, -a, 0.5f);
    EXPECT_NEAR(glm::dot(mid, a), 0.0f, 1e-4f);
    EXPECT_NEAR(Length(mid), Length(a), 1e-4f);
    // Whichever plane was chosen, the full turn must end on the opposite vector.
    ExpectNear(Slerp(a, -a, 1.0f), -a);
  }
}

// The signed angle is positive for a turn from +z towards +x about +y, and negative for the
// reverse.
struct AngleCase {
  const char* what;
  vec3 from;
  vec3 to;
  float unsignedDegrees;
  float signedAboutY;
};

// The sign comes out positive when the axis cannot decide it. Opposite vectors have no cross
// product, and the tiny-angle pair has one along z, at right angles to the y axis. The tiny angle,
// about 0.0057 degrees, also shows that precision survives where the cosine rounds to 1 in a
// float.
TEST(Math, AnglesBetweenVectors) {
  const AngleCase cases[] = {
      {"perpendicular", {0, 0, 1}, {1, 0, 0}, 90, 90},
      {"perpendicular other way", {1, 0, 0}, {0, 0, 1}, 90, -90},
      {"parallel", {0, 0, 2}, {0, 0, 5}, 0, 0},
      {"opposite", {0, 0, 1}, {0, 0, -1}, 180, 180},
      {"zero from", {0, 0, 0}, {1, 0, 0}, 0, 0},
      {"zero to", {1, 0, 0}, {0, 0, 0}, 0, 0},
      {"tiny angle, sign unclear about y",
       {1, 0, 0},
       {1, 1e-4f, 0},
       glm::degrees(1e-4f),
       glm::degrees(1e-4f)},
      {"huge vectors", {3e38f, 0, 0}, {0, 0, 3e38f}, 90, -90},
      {"45 degrees", {0, 0, 1}, {-1, 0, 1}, 45, -45},
  };
  for (const AngleCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(Angle(c.from, c.to), c.unsignedDegrees, 1e-4f);
    EXPECT_NEAR(SignedAngle(c.from, c.to, {0, 1, 0}), c.signedAboutY, 1e-4f);
  }
}

// The pairs include parallel and opposite vectors, where the cross product vanishes and gives no
// axis to turn about.
TEST(Math, FromToRotationTakesFromOntoTo) {
  const std::vector<std::pair<vec3, vec3>> pairs = {
      {{1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {0, 0, 3}},    {{0, 0, 1}, {0, 0, -1}},    {{0, 1, 0}, {0, -2, 0}},
      {{1, 0, 0}, {-1, 0, 0}}, {{1, 2, 3}, {-1, -2, -3}}, {{1, 2, 3}, {-3, 0.5f, 2}},
  };
  for (const auto& [from, to] : pairs) {
    quat q = FromToRotation(from, to);
    // Only directions matter, so both sides are normalised; (0, 0, 1) onto (0, 0, 3) is no turn at
    // all.
    ExpectNear(q * Normalized(from), Normalized(to));
    // Many rotations take one vector onto another. Equal angles rule out those with an added twist
    // about the target.
    EXPECT_NEAR(Angle(quat(1, 0, 0, 0), q), Angle(from, to), 1e-3f) << "the shortest turn";
  }
  // A zero vector has no direction, so the answer is the identity instead of a division by zero.
  ExpectSameRotation(FromToRotation({0, 0, 0}, {1, 0, 0}), quat(1, 0, 0, 0));
  ExpectSameRotation(FromToRotation({1, 0, 0}, {0, 0, 0}), quat(1, 0, 0, 0));
}

TEST(Math, RotationHelpers) {
  // The axis has length 2 on purpose, since AngleAxis must normalise it. A positive quarter turn
  // about y takes +z to +x.
  ExpectNear(AngleAxis(90, {0, 2, 0}) * vec3(0, 0, 1), {1, 0, 0});
  ExpectSameRotation(AngleAxis(90, {0, 0, 0}), quat(1, 0, 0, 0));
  ExpectSameRotation(AngleAxis(30, {1, 0, 0}), Euler(30, 0, 0));

  EXPECT_NEAR(Angle(Euler(0, 10, 0), Euler(0, 70, 0)), 60, 1e-3f);
  EXPECT_NEAR(Angle(Euler(0, 10, 0), -Euler(0, 10, 0)), 0, 1e-3f) << "q and -q are one rotation";
  // A turn of 270 degrees is reported as the 90 degrees of the shorter way round.
  EXPECT_NEAR(Angle(Euler(0, 0, 0), Euler(0, 270, 0)), 90, 1e-3f);

  ExpectSameRotation(Slerp(quat(1, 0, 0, 0), Euler(0, 90, 0), 0.5f), Euler(0, 45, 0));
  // The negated end is the same rotation, but blending towards it unchanged would go the long way
  // round.
  ExpectSameRotation(Slerp(quat(1, 0, 0, 0), -Euler(0, 90, 0), 0.5f), Euler(0, 45, 0));
  ExpectSameRotation(Slerp(Euler(0, 350, 0), Euler(0, 10, 0), 0.5f), quat(1, 0, 0, 0));
  ExpectSameRotation(Slerp(quat(1, 0, 0, 0), Euler(0, 90, 0), 5.0f), Euler(0, 90, 0));
  ExpectSameRotation(SlerpUnclamped(quat(1, 0, 0, 0), Euler(0, 90, 0), 2.0f), Euler(0, 180, 0));
  // With ends this close the sine that slerp divides by is almost zero. Given the tolerance, this
  // guards against a breakdown and does not measure accuracy.
  ExpectSameRotation(Slerp(Euler(0, 20, 0), Euler(0, 20.001f, 0), 0.5f), Euler(0, 20.0005f, 0));
  ExpectSameRotation(Lerp(quat(1, 0, 0, 0), Euler(0, 90, 0), 0.5f), Euler(0, 45, 0));
  ExpectSameRotation(Lerp(quat(1, 0, 0, 0), -Euler(0, 90, 0), 1.0f), Euler(0, 90, 0));
  // A zero quaternion reads as identity.
  ExpectSameRotation(Slerp(quat(0, 0, 0, 0), Euler(0, 90, 0), 0.5f), Euler(0, 45, 0));

  ExpectSameRotation(RotateTowards(quat(1, 0, 0, 0), Euler(0, 90, 0), 30), Euler(0, 30, 0));
  ExpectSameRotation(RotateTowards(quat(1, 0, 0, 0), Euler(0, 90, 0), 300), Euler(0, 90, 0));
  // Equal rotations leave an angle of zero, which must not be used as a divisor when the step is
  // turned into a fraction.
  ExpectSameRotation(RotateTowards(Euler(0, 90, 0), Euler(0, 90, 0), 5), Euler(0, 90, 0));
  // As with the vector overload, a negative step holds the rotation in place.
  ExpectSameRotation(RotateTowards(Euler(0, 10, 0), Euler(0, 90, 0), -5), Euler(0, 10, 0));
}

TEST(Math, YawReductions) {
  // Pitch and roll are present to show that they do not leak into the heading.
  EXPECT_NEAR(Yaw(Euler(30, 120, 10)), 120, 1e-3f);
  ExpectSameRotation(YawRotation(Euler(30, 120, 10)), Euler(0, 120, 0));
  ExpectSameRotation(YawRotation(Euler(-20, 300, 0)), Euler(0, 300, 0));
  // Looking straight down, the heading is carried by the roll that the up vector shows.
  const quat down = Euler(90, 45, 0);
  // Pitched down by 90 degrees, the forward vector has no horizontal part. The up vector then lies
  // flat and points along the 45 degree heading.
  ExpectNear(YawRotation(down) * vec3(0, 0, 1), FlatDirection(down * vec3(0, 1, 0)));
  ExpectSameRotation(YawRotation(quat(0, 0, 0, 0)), quat(1, 0, 0, 0));
}

TEST(Math, EulerRoundTrips) {
  // Pitch stays short of 90 degrees either way, since yaw and roll can be told apart only there.
  for (float x : {-80.0f, -45.0f, 0.0f, 10.0f, 60.0f, 89.0f}) {
    for (float y : {0.0f, 30.0f, 179.0f, 200.0f, 359.0f, -90.0f}) {
      for (float z : {0.0f, 5.0f, 90.0f, 270.0f, -170.0f}) {
        SCOPED_TRACE(std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z));
        const vec3 e = ToEuler(Euler(x, y, z));
        // Angles are compared by their difference because the input may lie outside the range
        // returned: a yaw of -90 comes back as 270.
        EXPECT_NEAR(DeltaAngle(e.x, x), 0.0f, 2e-3f);
        EXPECT_NEAR(DeltaAngle(e.y, y), 0.0f, 2e-3f);
        EXPECT_NEAR(DeltaAngle(e.z, z), 0.0f, 2e-3f);
        for (float c : {e.x, e.y, e.z}) {
          EXPECT_GE(c, 0.0f);
          EXPECT_LT(c, 360.0f);
        }
      }
    }
  }
  // At straight up and down only the rotation itself comes back.
  for (const vec3& e : {vec3(90, 30, 20), vec3(-90, 10, 70), vec3(270, 0, 45)}) {
    // At vertical pitch yaw and roll turn about the same line, so different angle triples describe
    // one rotation and comparing the numbers would fail.
    ExpectSameRotation(Euler(ToEuler(Euler(e))), Euler(e), 1e-3f);
  }
  ExpectNear(ToEuler(quat(0, 0, 0, 0)), {0, 0, 0});
}

// A zero forward gives the identity. An up vector that is zero or parallel to forward still has to
// leave forward exact, with only the roll left open.
TEST(Math, LookRotationFacesForward) {
  ExpectNear(LookRotation({1, 0, 0}) * vec3(0, 0, 1), {1, 0, 0});
  ExpectNear(LookRotation({1, 0, 0}) * vec3(0, 1, 0), {0, 1, 0});
  ExpectNear(LookRotation({0, 0, -1}) * vec3(0, 0, 1), {0, 0, -1});
  ExpectNear(LookRotation({0, 5, 0}) * vec3(0, 0, 1), {0, 1, 0});  // up parallel to forward
  ExpectSameRotation(LookRotation({0, 0, 0}), quat(1, 0, 0, 0));
  ExpectNear(LookRotation({0, 0, 1}, {0, 0, 0}) * vec3(0, 0, 1), {0, 0, 1});  // zero up
}

// Every helper, fed zero, tiny, huge, parallel and opposite vectors, gives finite results.
TEST(Math, NoNaNFromFiniteInput) {
  // Squaring 1e-30 gives zero in a float although the vector itself is not zero, and 1e-40 is
  // already denormal. The last entry is almost parallel to the x axis, and (3, -4, 12) is paired
  // with its exact opposite.
  const std::vector<vec3> vectors = {
      vec3(0),         vec3(1e-30f, 0, 0), vec3(1e-40f, -1e-40f, 0), vec3(1, 0, 0),
      vec3(-1, 0, 0),  vec3(0, 1, 0),      vec3(0, -1, 0),           vec3(0, 0, 1),
      vec3(3, -4, 12), vec3(-3, 4, -12),   vec3(1e18f, 0, -1e18f),   vec3(1, 1e-7f, 0),
  };
  const std::vector<float> scalars = {0.0f, 1e-30f, -1.0f, 0.5f, 1.0f, 2.0f, 1e6f, -1e6f};
  int checked = 0;
  for (const vec3& a : vectors) {
    const quat qa = LookRotation(a, vec3(0, 1, 0));
    for (const vec3& b : vectors) {
      const quat qb = FromToRotation(a, b);
      for (float t : scalars) {
        SCOPED_TRACE(::testing::Message() << "a=" << a.x << "," << a.y << "," << a.z << " b=" << b.x << ","
                                          << b.y << "," << b.z << " t=" << t);
        // The same scalar serves as length limit, blend factor, step and angle, so zero and
        // negative values reach each of those roles.
        std::vector<vec3> vs = {Project(a, b),
                                ProjectOnPlane(a, b),
                                ClampMagnitude(a, t),
                                Normalized(a),
                                Slerp(a, b, t),
                                SlerpUnclamped(a, b, t),
                                MoveTowards(a, b, t),
                                RotateTowards(a, b, t, t),
                                FlatDirection(a),
                                qa * vec3(0, 0, 1),
                                LookRotation(a, b) * vec3(0, 1, 0),
                                ToEuler(qb),
                                vec3(Angle(a, b), SignedAngle(a, b, vec3(t, 1, 0)), Length(a))};
        vec3 velocity(t);
        // Elapsed time is made non-negative while the smoothing time keeps its sign. The velocity
        // is pushed after the call, because the list stores a copy and would otherwise hold the
        // starting value.
        vs.push_back(SmoothDamp(a, b, velocity, t, std::abs(t), 1e3f));
        vs.push_back(velocity);
        for (const vec3& v : vs) ASSERT_TRUE(Finite(v));
        for (const quat& q : {qb, AngleAxis(t, a), Slerp(qa, qb, t), SlerpUnclamped(qa, qb, t),
                              Lerp(qa, qb, t), RotateTowards(qa, qb, t), YawRotation(qa)})
          ASSERT_TRUE(Finite(q));
        ASSERT_TRUE(std::isfinite(Angle(qa, qb)));
        float sv = t;
        const float s = SmoothDamp(a.x, b.x, sv, t, std::abs(t));
        ASSERT_TRUE(std::isfinite(s) && std::isfinite(sv));
        for (float f : {Repeat(a.x, t), PingPong(a.x, t), InverseLerp(a.x, b.x, t), DeltaAngle(a.x, b.x),
                        LerpAngle(a.x, b.x, t), MoveTowardsAngle(a.x, b.x, t)})
          ASSERT_TRUE(std::isfinite(f));
        ++checked;
      }
    }
  }
  // Shows that the loops really ran through: 12 by 12 vectors and 8 scalars make 1152
  // combinations.
  EXPECT_EQ(checked, static_cast<int>(vectors.size() * vectors.size() * scalars.size()));
}

}  // namespace
}  // namespace tw::platform::math
