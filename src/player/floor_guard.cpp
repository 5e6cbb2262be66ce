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

bool FloorGuard::SurfaceAt(const platform::TerrainCollider& floor, float x, float z, glm::vec3& point,
                           glm::vec3& normal) {
  const int columns = floor.Columns();
  const int rows = floor.Rows();
  const std::vector<float>& h = floor.Heights();
  if (columns < 2 || rows < 2 || h.size() != static_cast<size_t>(columns) * static_cast<size_t>(rows))
    return false;
  const platform::Transform& t = floor.transform;
  const glm::vec3 local = t.InverseTransformPoint({x, t.Position().y, z}) - floor.center;
  const float cellX = floor.CellSizeX();
  const float cellZ = floor.CellSizeZ();
  const float gx = local.x / cellX;
  const float gz = local.z / cellZ;
  if (!(gx >= 0.0f && gz >= 0.0f && gx <= static_cast<float>(columns - 1) &&
        gz <= static_cast<float>(rows - 1)))
    return false;
  const int c = std::min(static_cast<int>(gx), columns - 2);
  const int r = std::min(static_cast<int>(gz), rows - 2);
  const float fx = gx - static_cast<float>(c);
  const float fz = gz - static_cast<float>(r);
  auto at = [&](int column, int row) {
    return h[static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column)];
  };
  const float h00 = at(c, r);
  const float h10 = at(c + 1, r);
  const float h01 = at(c, r + 1);
  const float h11 = at(c + 1, r + 1);
  // The physics splits each cell along the diagonal from (c + 1, r) to (c, r + 1).
  float y;
  float slopeX;
  float slopeZ;
  if (fx + fz <= 1.0f) {
    y = h00 + (h10 - h00) * fx + (h01 - h00) * fz;
    slopeX = (h10 - h00) / cellX;
    slopeZ = (h01 - h00) / cellZ;
  } else {
    y = h11 + (h01 - h11) * (1.0f - fx) + (h10 - h11) * (1.0f - fz);
    slopeX = (h11 - h01) / cellX;
    slopeZ = (h11 - h10) / cellZ;
  }
  point = t.TransformPoint(glm::vec3(local.x, y, local.z) + floor.center);
  const glm::vec3 alongX = t.TransformVector({1.0f, slopeX, 0.0f});
  const glm::vec3 alongZ = t.TransformVector({0.0f, slopeZ, 1.0f});
  normal = glm::cross(alongZ, alongX);
  const float length = glm::length(normal);
  if (!(length > 1e-6f)) return false;
  normal /= length;
  if (normal.y < 0.0f) normal = -normal;
  return std::isfinite(point.y);
}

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
      if (!SurfaceAt(*floor, s.x, s.z, q, n)) continue;
      // On a slope the sphere's lowest point against it lies off to the side of its centre, and
      // may be over the next triangle.
      const glm::vec3 low = s - n * shape.radius;
      glm::vec3 q2;
      glm::vec3 n2;
      if (SurfaceAt(*floor, low.x, low.z, q2, n2)) {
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
