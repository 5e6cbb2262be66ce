#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace tw::window {

// The procedural shapes objects are drawn as (there are no art assets).
enum class Shape { FishBody, Sphere, Box, Capsule, Count };

// Triangles as position + normal pairs, non-indexed.
struct ShapeVertex {
  glm::vec3 position;
  glm::vec3 normal;
};
using ShapeMesh = std::vector<ShapeVertex>;

// The shape a renderer's mesh name asks for: the name's words decide ("shark", "fish",
// "body" → a fish body; "sphere", "ball", "egg" → a sphere; "box", "cube", "crate" → a box;
// "capsule" → a capsule); an unknown name is a fish body on a skinned renderer (animals are
// the animated ones) and a sphere otherwise.
Shape ShapeForMesh(std::string_view meshName, bool skinned);

// Unit sizes: the box and sphere span -0.5..0.5; the capsule is 2 tall with radius 0.5 (along
// y); the fish body is 1 long along +z (head forward), about 0.35 wide.
ShapeMesh BuildShape(Shape shape);

// A height field as triangles: columns × rows heights, row after row, cells of the given size,
// starting at the local origin; normals from the neighbouring heights.
ShapeMesh BuildHeightField(int columns, int rows, const std::vector<float>& heights, float cellX,
                           float cellZ);

}  // namespace tw::window
