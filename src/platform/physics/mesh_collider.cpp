/*
 * Checks and stores a triangle mesh, then builds a static Bullet shape from it at a given scale.
 * SetMesh swaps in the new mesh and notifies the world; BuildShape bakes the scale into a fresh
 * copy of the vertices.
 */
#include "platform/physics/mesh_collider.h"

#include <cmath>

#include "platform/physics/bullet_state.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene.h"

namespace tw::platform {
namespace {

struct MeshData {
  MeshData(std::vector<float> v, std::vector<int> i)
      : vertices(std::move(v)),
        indices(std::move(i)),
        array(static_cast<int>(indices.size() / 3), indices.data(), 3 * static_cast<int>(sizeof(int)),
              static_cast<int>(vertices.size() / 3), vertices.data(), 3 * static_cast<int>(sizeof(float))) {}
  // Declared before array, which takes pointers into both vectors as it is constructed.
  std::vector<float> vertices;
  std::vector<int> indices;
  btTriangleIndexVertexArray array;
};

// The shape reads the triangles in place, so it owns a scaled copy of them.
class MeshShape : private MeshData, public btBvhTriangleMeshShape {
 public:
  // MeshData is the first base, so the triangles exist before Bullet builds its tree from them and
  // outlive the Bullet base on destruction.
  MeshShape(std::vector<float> v, std::vector<int> i)
      : MeshData(std::move(v), std::move(i)), btBvhTriangleMeshShape(&array, true) {}
};

}  // namespace

bool MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<int> indices) {
  // All checks come before the first assignment, so a refused mesh leaves the old one untouched.
  if (indices.size() % 3 != 0) return false;
  for (const glm::vec3& v : vertices) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
  }
  for (int i : indices) {
    if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return false;
  }
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  ++version_;
  if (PhysicsWorld* world = scene.GetSystem<PhysicsWorld>()) world->RefreshShape(*this);
  return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const glm::vec3& scale) const {
  // SetMesh accepts an empty index list, which ends up here as no shape.
  if (indices_.empty()) return nullptr;
  std::vector<float> scaled;
  scaled.reserve(vertices_.size() * 3);
  for (const glm::vec3& v : vertices_) {
    scaled.push_back(v.x * scale.x);
    scaled.push_back(v.y * scale.y);
    scaled.push_back(v.z * scale.z);
  }
  return std::make_unique<MeshShape>(std::move(scaled), indices_);
}

}  // namespace tw::platform
