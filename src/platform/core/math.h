#pragma once

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

// Game math on GLM. Angles are degrees. Every helper accepts zero vectors (and zero
// quaternions, read as no rotation) and gives a finite result for finite input of a
// representable size; what each does with a degenerate input is said next to it.
namespace tw::platform::math {

constexpr float kEpsilon = 1e-6f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// --- Euler angles --------------------------------------------------------------------------

// Rotation from Euler angles in degrees, applied z, then x, then y (as the game's data assumes).
glm::quat Euler(const glm::vec3& degrees);
inline glm::quat Euler(float x, float y, float z) { return Euler(glm::vec3(x, y, z)); }
// Euler angles in degrees of a rotation, each in [0, 360).
glm::vec3 ToEuler(const glm::quat& q);

// --- Scalars -------------------------------------------------------------------------------

// value if inside [lo, hi], else the bound it passed (lo wins when the bounds are crossed).
float Clamp(float value, float lo, float hi);
int Clamp(int value, int lo, int hi);
float Clamp01(float value);
// t is clamped to 0..1.
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
// Where value lies between a and b, clamped to 0..1; 0 when a == b.
float InverseLerp(float a, float b, float value);
// t wrapped into [0, length]; 0 for a length that is not positive.
float Repeat(float t, float length);
// t bounced between 0 and length; 0 for a length that is not positive.
float PingPong(float t, float length);
// Equal within a relative tolerance of 1e-6 (and a tiny absolute one near zero).
bool Approximately(float a, float b);
// current moved toward target by at most maxDelta (a negative maxDelta moves away).
float MoveTowards(float current, float target, float maxDelta);
// Critically damped approach of target over about smoothTime seconds, at most maxSpeed.
// velocity is the caller's state between calls. A deltaTime that is not positive changes nothing.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);

// --- Angles in degrees ---------------------------------------------------------------------

// degrees wrapped into [0, 360).
float WrapAngle(float degrees);
// The shortest turn from current to target, in [-180, 180].
float DeltaAngle(float current, float target);
// Lerp along the shortest turn; t is clamped to 0..1. The result is not wrapped.
float LerpAngle(float a, float b, float t);
// MoveTowards along the shortest turn; reaching target returns target itself.
float MoveTowardsAngle(float current, float target, float maxDelta);

// --- Vectors -------------------------------------------------------------------------------

// No component is infinite or NaN.
inline bool IsFinite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool IsFinite(const glm::quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Length without overflow or underflow on extreme components.
float Length(const glm::vec3& v);
// v scaled to length 1, or zero when shorter than kEpsilon.
glm::vec3 Normalized(const glm::vec3& v);
// v projected onto the line of onNormal; zero for a zero onNormal.
glm::vec3 Project(const glm::vec3& v, const glm::vec3& onNormal);
// v with its component along planeNormal removed; v itself for a zero planeNormal.
glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& planeNormal);
// The unsigned angle between two directions in [0, 180]; 0 when either is zero.
float Angle(const glm::vec3& from, const glm::vec3& to);
// Angle with the sign of the turn about axis (right hand); positive when the sign is unclear.
float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);
// v shortened to at most maxLength (a negative maxLength counts as 0).
glm::vec3 ClampMagnitude(const glm::vec3& v, float maxLength);
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);
glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t);
// Turns the direction and lerps the length; a plain lerp when either vector is zero. Opposite
// vectors turn about an axis perpendicular to them.
glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t);
glm::vec3 SlerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t);
// current moved toward target by at most maxDistanceDelta (a negative one moves away).
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta);
// current turned toward target's direction by at most maxDegreesDelta and its length moved
// toward target's by at most maxMagnitudeDelta; a MoveTowards when either vector is zero.
// A negative maxDegreesDelta holds the direction.
glm::vec3 RotateTowards(const glm::vec3& current, const glm::vec3& target, float maxDegreesDelta,
                        float maxMagnitudeDelta);
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed = kInfinity);

// --- Rotations -----------------------------------------------------------------------------

// Rotation of degrees about axis; identity for a zero axis.
glm::quat AngleAxis(float degrees, const glm::vec3& axis);
// The shortest rotation taking the direction of from onto that of to; identity when either is
// zero; opposite directions turn 180 degrees about an axis perpendicular to them.
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);
// Rotation whose +z looks along forward with +y as close to up as possible. Identity for a zero
// forward; a parallel up falls back to the shortest turn from +z.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
// The angle in degrees of the smallest rotation between a and b, in [0, 180].
float Angle(const glm::quat& a, const glm::quat& b);
// Along the shortest arc; t is clamped to 0..1.
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t);
// Normalised linear blend along the shortest arc: cheaper than Slerp, not constant speed.
glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t);
glm::quat LerpUnclamped(const glm::quat& a, const glm::quat& b, float t);
// from turned toward to by at most maxDegreesDelta; a negative step holds still.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegreesDelta);

// --- Yaw-only reductions (y up) ------------------------------------------------------------

// The heading of a rotation in [0, 360): its Euler y angle.
float Yaw(const glm::quat& q);
// The rotation reduced to its heading (pitch and roll dropped).
glm::quat YawRotation(const glm::quat& q);
// v with its height dropped.
inline glm::vec3 Flatten(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }
// The horizontal direction of v, length 1, or zero when v is (nearly) vertical or zero.
glm::vec3 FlatDirection(const glm::vec3& v);

}  // namespace tw::platform::math
