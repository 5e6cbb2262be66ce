#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tw::platform::math {

constexpr float kEpsilon = 1e-6f;

// Rotation from Euler angles in degrees, applied z, then x, then y (as the game's data assumes).
glm::quat Euler(const glm::vec3& degrees);
inline glm::quat Euler(float x, float y, float z) { return Euler(glm::vec3(x, y, z)); }
// Euler angles in degrees of a rotation, each in [0, 360).
glm::vec3 ToEuler(const glm::quat& q);

// Rotation whose +z looks along forward with +y as close to up as possible. Identity for a zero
// forward; a parallel up falls back to the shortest turn from +z.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

}  // namespace tw::platform::math
