/*
 * Scalar, angle, vector and rotation helpers on top of glm, taking and returning angles in degrees
 * and working in radians inside. Vector functions that need a direction get it from Direction, and
 * most rotation functions normalise through Unit, so zero-length input leads to a defined result
 * instead of a division by zero. The plain interpolators clamp t, while the Unclamped ones
 * extrapolate. Euler and ToEuler share one axis order, which the yaw helpers rely on.
 */
#include "platform/core/math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

namespace tw::platform::math {
namespace {

float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  // Adding 360 to a tiny negative such as -1e-6 rounds to exactly 360, which must read as 0.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

// The unit direction of v and its length, scaled first so that huge or tiny components neither
// overflow nor vanish. A zero direction means v was too short to have one.
glm::vec3 Direction(const glm::vec3& v, float& length) {
  // For (3e20, 4e20, 0) the squares would overflow a float; divided by m = 4e20 it is (0.75, 1,
  // 0), of length 1.25, which gives 5e20.
  const float m = std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
  if (!(m > 0.0f) || !std::isfinite(m)) {
    length = 0.0f;
    return glm::vec3(0.0f);
  }
  const glm::vec3 w = v / m;
  const float wl = std::sqrt(glm::dot(w, w));
  length = m * wl;
  // length is already set here, so a very short vector still reports its true length along with a
  // zero direction.
  if (!(length > kEpsilon)) return glm::vec3(0.0f);
  return w / wl;
}

glm::vec3 Direction(const glm::vec3& v) {
  float unused = 0.0f;
  return Direction(v, unused);
}

// Any unit vector perpendicular to the unit vector d.
glm::vec3 Perpendicular(const glm::vec3& d) {
  glm::vec3 p = glm::cross(d, glm::vec3(1, 0, 0));
  // When d lies almost along X the first cross product nearly vanishes, so Y is used instead.
  if (glm::dot(p, p) < 1e-4f) p = glm::cross(d, glm::vec3(0, 1, 0));
  return glm::normalize(p);
}

// Angle in radians between two unit vectors; atan2 keeps small and near-opposite angles exact.
float UnitAngle(const glm::vec3& a, const glm::vec3& b) {
  return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b));
}

// A zero (or unnormalisable) quaternion reads as no rotation.
glm::quat Unit(const glm::quat& q) {
  const float m = std::max({std::abs(q.x), std::abs(q.y), std::abs(q.z), std::abs(q.w)});
  if (!(m > 0.0f) || !std::isfinite(m)) return glm::quat(1, 0, 0, 0);
  const glm::quat s = q / m;
  return s / std::sqrt(glm::dot(s, s));
}

}  // namespace

glm::quat Euler(const glm::vec3& degrees) {
  glm::vec3 r = glm::radians(degrees);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // Applied right to left: roll about Z first, then pitch about X, then yaw about Y.
  return qy * qx * qz;
}

glm::vec3 ToEuler(const glm::quat& q) {
  glm::mat3 m = glm::mat3_cast(Unit(q));
  // m[col][row]; the matrix is Ry * Rx * Rz.
  float m12 = m[2][1];
  // This entry is minus the sine of the pitch; rounding can carry it just past 1, where asin would
  // return NaN.
  float sx = glm::clamp(-m12, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y = 0.0f;
  float z = 0.0f;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking almost straight up or down, beyond about 89.2 degrees, yaw and roll turn about the
    // same axis. Roll stays 0 and yaw takes the whole turn.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

// --- Scalars

float Clamp(float value, float lo, float hi) {
  // NaN fails both comparisons and comes back unchanged, here and through Clamp01.
  if (value < lo) return lo;
  if (value > hi) return hi;
  return value;
}

int Clamp(int value, int lo, int hi) {
  if (value < lo) return lo;
  if (value > hi) return hi;
  return value;
}

float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float InverseLerp(float a, float b, float value) {
  // Equal ends would divide by zero. Reversed ends work: from 10 to 0, the value 7.5 gives 0.25.
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

float Repeat(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  // floor wraps negatives upwards: Repeat(-30, 360) is -30 + 360 = 330. The clamp catches rounding
  // at the edges.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  // One round trip is twice the length: PingPong(5, 3) wraps to 5 within 6, then 3 - |5 - 3| = 1.
  t = Repeat(t, length * 2.0f);
  return length - std::abs(t - length);
}

bool Approximately(float a, float b) {
  // The tolerance grows with the values, about 0.001 at 1000. The tiny floor lets 0 match 0, which
  // the strict comparison would refuse at a tolerance of 0.
  const float tolerance =
      std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
  return std::abs(b - a) < tolerance;
}

float MoveTowards(float current, float target, float maxDelta) {
  // A negative maxDelta never passes this test and moves current away from target.
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

// A critically damped spring, with a rational stand-in for exp (as in Game Programming Gems 4).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  if (!(deltaTime > 0.0f)) return current;
  // Keeps omega finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Close to exp(-x): at x = 1 it is 1 / 2.715, about 0.368.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float goal = target;
  const float maxChange = std::max(0.0f, maxSpeed) * smoothTime;
  // Speed is limited by shortening the gap the spring sees. From 0 to 100 with maxSpeed 10 and
  // smoothTime 0.5, change is -5 and the spring aims at 5; goal keeps the real target for the
  // overshoot test.
  const float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never overshoot the goal.
  if ((goal - current > 0.0f) == (output > goal)) {
    output = goal;
    // Leftover velocity would carry the next call past the goal.
    velocity = 0.0f;
  }
  return output;
}

// --- Angles

float WrapAngle(float degrees) { return Wrap360(degrees); }

float DeltaAngle(float current, float target) {
  // Takes the short way round: 350 to 10 gives 20, and 10 to 350 gives 340, then -20. Exactly
  // opposite angles give +180.
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

// The result is not wrapped: from 350 to 10 at t = 1 it is 370.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  // Within reach the target is returned as given; otherwise the result runs on from current, so
  // 350 towards 10 by 15 is 365.
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

// --- Vectors

float Length(const glm::vec3& v) {
  float length = 0.0f;
  Direction(v, length);
  return length;
}

glm::vec3 Normalized(const glm::vec3& v) { return Direction(v); }

glm::vec3 Project(const glm::vec3& v, const glm::vec3& onNormal) {
  const glm::vec3 n = Direction(onNormal);
  // A zero normal projects to zero, so ProjectOnPlane then returns v unchanged.
  return n * glm::dot(v, n);
}

glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& planeNormal) {
  return v - Project(v, planeNormal);
}

float Angle(const glm::vec3& from, const glm::vec3& to) {
  const glm::vec3 a = Direction(from);
  const glm::vec3 b = Direction(to);
  if (a == glm::vec3(0.0f) || b == glm::vec3(0.0f)) return 0.0f;
  return glm::degrees(UnitAngle(a, b));
}

float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
  const float angle = Angle(from, to);
  // Positive when the turn follows the right-hand rule about axis: +Z to +X about +Y is +90. A
  // side of 0 keeps the angle positive.
  const float side = glm::dot(Direction(axis), glm::cross(Direction(from), Direction(to)));
  return side < 0.0f ? -angle : angle;
}

glm::vec3 ClampMagnitude(const glm::vec3& v, float maxLength) {
  maxLength = std::max(0.0f, maxLength);
  float length = 0.0f;
  const glm::vec3 d = Direction(v, length);
  return length > maxLength ? d * maxLength : v;
}

glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * Clamp01(t); }

glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }

glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

glm::vec3 SlerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t) {
  float la = 0.0f;
  float lb = 0.0f;
  const glm::vec3 da = Direction(a, la);
  const glm::vec3 db = Direction(b, lb);
  // A zero end has no direction to turn from or to, so the path is a straight line.
  if (da == glm::vec3(0.0f) || db == glm::vec3(0.0f)) return LerpUnclamped(a, b, t);
  // Length and direction blend separately: half way from (2, 0, 0) to (0, 4, 0) is 3 long, at 45
  // degrees.
  const float length = la + (lb - la) * t;
  const float angle = UnitAngle(da, db);
  glm::vec3 axis = glm::cross(da, db);
  // The cross product vanishes for equal and for opposite directions alike; the angle, near 0 or
  // near pi, tells them apart. Opposite ones have no axis of their own, so any perpendicular
  // serves.
  if (glm::dot(axis, axis) < 1e-12f) {
    if (angle < 1.0f) return da * length;  // same direction
    axis = Perpendicular(da);
  }
  return glm::angleAxis(angle * t, glm::normalize(axis)) * da * length;
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta) {
  float distance = 0.0f;
  const glm::vec3 d = Direction(target - current, distance);
  if (distance <= maxDistanceDelta || d == glm::vec3(0.0f)) return target;
  return current + d * maxDistanceDelta;
}

glm::vec3 RotateTowards(const glm::vec3& current, const glm::vec3& target, float maxDegreesDelta,
                        float maxMagnitudeDelta) {
  float lc = 0.0f;
  float lt = 0.0f;
  const glm::vec3 dc = Direction(current, lc);
  const glm::vec3 dt = Direction(target, lt);
  if (dc == glm::vec3(0.0f) || dt == glm::vec3(0.0f)) return MoveTowards(current, target, maxMagnitudeDelta);
  const float angle = glm::degrees(UnitAngle(dc, dt));
  const float t = angle > 0.0f ? Clamp01(maxDegreesDelta / angle) : 1.0f;
  // Slerping unit vectors yields a pure direction, so turning and length each keep to their own
  // limit.
  return SlerpUnclamped(dc, dt, t) * MoveTowards(lc, lt, maxMagnitudeDelta);
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed) {
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  // Caps the length of the whole gap, not each axis, so the limit does not bend the path.
  const glm::vec3 change = ClampMagnitude(current - target, std::max(0.0f, maxSpeed) * smoothTime);
  const glm::vec3 moved = current - change;
  const glm::vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  glm::vec3 output = moved + (change + temp) * decay;
  // Never overshoot the goal.
  if (glm::dot(target - current, output - target) > 0.0f) {
    // The positive dot product means output lies beyond target as seen from current.
    output = target;
    velocity = glm::vec3(0.0f);
  }
  return output;
}

// --- Rotations

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
  const glm::vec3 d = Direction(axis);
  if (d == glm::vec3(0.0f)) return glm::quat(1, 0, 0, 0);
  return glm::angleAxis(glm::radians(degrees), d);
}

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
  const glm::vec3 a = Direction(from);
  const glm::vec3 b = Direction(to);
  if (a == glm::vec3(0.0f) || b == glm::vec3(0.0f)) return glm::quat(1, 0, 0, 0);
  const float c = glm::dot(a, b);
  // Near a half turn both 1 + c and the cross product below fade to zero and leave no axis to
  // normalise.
  if (c < -0.999999f) return glm::angleAxis(glm::pi<float>(), Perpendicular(a));
  // Half-way quaternion: (1 + cos, sin * axis) normalised, exact near zero angles.
  return Unit(glm::quat(1.0f + c, glm::cross(a, b)));
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  const glm::vec3 f = Direction(forward);
  if (f == glm::vec3(0.0f)) return glm::quat(1, 0, 0, 0);
  glm::vec3 r = glm::cross(Direction(up), f);
  float rl = glm::length(r);
  // Fails when up is zero or parallel to forward, so no sideways axis exists. Straight back then
  // becomes a half turn about Y, and other directions take the shortest turn from +Z.
  if (!(rl > kEpsilon)) {
    if (glm::dot(f, glm::vec3(0, 0, 1)) < -0.9999f)
      return glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
    return glm::rotation(glm::vec3(0, 0, 1), f);
  }
  r /= rl;
  // Rebuilt from the other two axes, since the up passed in need not be perpendicular to forward.
  glm::vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return Unit(glm::quat_cast(m));
}

float Angle(const glm::quat& a, const glm::quat& b) {
  const glm::quat d = glm::conjugate(Unit(a)) * Unit(b);
  const float s = glm::length(glm::vec3(d.x, d.y, d.z));
  // q and -q are the same rotation; the absolute value measures the shorter way, 0 to 180 degrees.
  return glm::degrees(2.0f * std::atan2(s, std::abs(d.w)));
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t) {
  const glm::quat qa = Unit(a);
  glm::quat qb = Unit(b);
  float c = glm::dot(qa, qb);
  // Flipping one sign picks the shorter of the two arcs between the same rotations.
  if (c < 0.0f) {
    qb = -qb;
    c = -c;
  }
  // For nearly equal rotations s approaches 0 and the divisions below lose precision; a normalised
  // straight blend is close enough.
  if (c > 0.9995f) return Unit(qa + (qb - qa) * t);
  const float theta = std::acos(std::min(c, 1.0f));
  const float s = std::sin(theta);
  return Unit(qa * (std::sin((1.0f - t) * theta) / s) + qb * (std::sin(t * theta) / s));
}

glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

glm::quat LerpUnclamped(const glm::quat& a, const glm::quat& b, float t) {
  const glm::quat qa = Unit(a);
  glm::quat qb = Unit(b);
  if (glm::dot(qa, qb) < 0.0f) qb = -qb;
  // Follows the same arc as Slerp but not at an even turning speed.
  return Unit(qa + (qb - qa) * t);
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  // Also avoids dividing by a zero angle.
  if (!(angle > 0.0f)) return Unit(to);
  return SlerpUnclamped(from, to, Clamp01(maxDegreesDelta / angle));
}

// --- Yaw

float Yaw(const glm::quat& q) { return ToEuler(q).y; }

// Keeps the heading and drops pitch and roll.
glm::quat YawRotation(const glm::quat& q) { return glm::angleAxis(glm::radians(Yaw(q)), glm::vec3(0, 1, 0)); }

glm::vec3 FlatDirection(const glm::vec3& v) { return Direction(Flatten(v)); }

}  // namespace tw::platform::math
