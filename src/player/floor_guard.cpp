#include "player/floor_guard.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/terrain_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace tw::player {

namespace {

constexpr float kClear = -1e30f;

// The capsule in the world as the physics shapes it: the ends of its straight part and its radius.
struct WorldCapsule {
  glm::vec3 a;
  glm::vec3 b;
  float radius;
};

WorldCapsule Shape(const platform::CapsuleCollider& c) {
  const int axis = c.direction >= 0 && c.direction <= 2 ? c.direction : 1;
  const glm::vec3 scale = glm::abs(c.transform.LossyScale());
  float radial = 0.0f;
  for (int i = 0; i < 3; ++i) {
    if (i != axis) radial = std::max(radial, scale[i]);
  }
  const float r = std::abs(c.radius) * radial;
  const float half = std::max(0.5f * std::abs(c.height) * scale[axis] - r, 0.0f);
  glm::vec3 along(0.0f);
  along[axis] = 1.0f;
  along = c.transform.Rotation() * along;
  const glm::vec3 mid = c.transform.TransformPoint(c.center);
  return {mid - along * half, mid + along * half, r};
}

}  // namespace

void FloorGuard::FindFloors(platform::Scene& scene) {
  searched_ = true;
  floors_.clear();
  scene.ForEachObject([this](platform::GameObject& o) {
    if (auto* floor = o.GetComponent<platform::TerrainCollider>()) floors_.emplace_back(floor);
  });
}

float FloorGuard::Depth(platform::Scene& scene, const platform::CapsuleCollider& capsule, glm::vec3& normal) {
  if (!searched_) FindFloors(scene);
  const WorldCapsule shape = Shape(capsule);
  float deepest = kClear;
  for (const auto& ref : floors_) {
    const platform::TerrainCollider* floor = ref.Get();
    if (!floor || floor->isTrigger || !floor->IsActiveAndEnabled()) continue;
    // On a triangle the deepest point of the straight part is one of its ends; the middle is
    // sampled too, for a crease between two triangles under it.
    for (const glm::vec3& s : {shape.a, 0.5f * (shape.a + shape.b), shape.b}) {
      glm::vec3 q;
      glm::vec3 n;
      if (!floor->SurfaceAt(s.x, s.z, q, n)) continue;
      // On a slope the sphere's lowest point against it lies off to the side of its centre, and
      // may be over the next triangle.
      const glm::vec3 low = s - n * shape.radius;
      glm::vec3 q2;
      glm::vec3 n2;
      if (floor->SurfaceAt(low.x, low.z, q2, n2)) {
        q = q2;
        n = n2;
      }
      const float depth = shape.radius - glm::dot(n, s - q);
      if (depth > deepest) {
        deepest = depth;
        normal = n;
      }
    }
  }
  return deepest;
}

bool FloorGuard::Keep(platform::Scene& scene, platform::Rigidbody& body,
                      const platform::CapsuleCollider& capsule, float stepLength) {
  touching_ = false;
  if (body.isKinematic || capsule.isTrigger || !capsule.IsActiveAndEnabled()) return false;
  glm::vec3 n(0.0f, 1.0f, 0.0f);
  float depth = Depth(scene, capsule, n);
  if (depth == kClear) return false;
  bool moved = false;
  // Lifting clears the triangle measured; the capsule may then rest on the next one.
  for (int i = 0; i < 3 && depth > kSlack; ++i) {
    const float lift = depth / std::max(n.y, 0.05f);
    body.transform.SetPosition(body.transform.Position() + glm::vec3(0.0f, lift, 0.0f));
    moved = true;
    depth = Depth(scene, capsule, n);
  }
  touching_ = depth > -kReach;
  // Within the step the body may close the gap and sink by the slack, no further: the contacts
  // take it from there.
  if (stepLength > 0.0f) {
    const float allowed = (kSlack - depth) / stepLength;
    const float into = -glm::dot(body.velocity, n);
    if (into > allowed) body.velocity += n * (into - std::max(allowed, 0.0f));
  }
  return moved;
}

}  // namespace tw::player
