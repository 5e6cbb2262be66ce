/*
 * Makes triangle lists for the procedural shapes and for height fields, and picks a shape from a
 * mesh name. BuildShape sweeps the round shapes with Lathe, adds flat Fin triangles to the fish
 * and puts the box together from Quads. The helpers append to the caller's mesh and repeat shared
 * corners, so each triangle carries its own normals. Nothing is kept between calls.
 */
#include "app/window/shape_library.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace tw::window {
namespace {

constexpr float kPi = 3.14159265f;

bool Has(const std::string& lower, std::string_view word) { return lower.find(word) != std::string::npos; }

void Quad(ShapeMesh& m, const ShapeVertex& a, const ShapeVertex& b, const ShapeVertex& c,
          const ShapeVertex& d) {
  // Split along the a–c diagonal, so the corners must be given in order around the edge.
  m.insert(m.end(), {a, b, c, a, c, d});
}

// A surface of revolution around z: radius(t) and z(t) for t in 0..1, an elliptic section.
template <class Radius>
void Lathe(ShapeMesh& m, int rings, int sides, float zFrom, float zTo, glm::vec2 squash, Radius radius) {
  // Ring i runs along z and column j around it: with 16 sides, j = 4 is 90°, on the +y side.
  auto point = [&](int i, int j) {
    const float t = static_cast<float>(i) / static_cast<float>(rings);
    const float a = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(sides);
    const float r = radius(t);
    return glm::vec3(std::cos(a) * r * squash.x, std::sin(a) * r * squash.y, zFrom + (zTo - zFrom) * t);
  };
  auto normal = [&](int i, int j) {
    // From the neighbouring points, so any profile gets smooth normals.
    const glm::vec3 p = point(i, j);
    // The end rings have a neighbour on one side only, so the step is clamped there.
    const glm::vec3 du = point(std::min(i + 1, rings), j) - point(std::max(i - 1, 0), j);
    // Adding sides keeps the index from going negative; it is the same angle one full turn on.
    const glm::vec3 dv = point(i, j + 1) - point(i, j - 1 + sides);
    // Around the axis crossed with along it points outward: on the +x side dv is +y and du is +z,
    // which gives +x.
    glm::vec3 n = glm::cross(dv, du);
    // At a pole the radius is zero, so dv and the cross product vanish. The sideways fallback
    // vanishes there too, which leaves the axis itself: -z at the first ring, +z at the last.
    // Without this, normalize would divide by zero.
    if (glm::length(n) < 1e-6f) n = glm::vec3(p.x, p.y, 0.0f);
    if (glm::length(n) < 1e-6f) n = glm::vec3(0, 0, i == 0 ? -1.0f : 1.0f);
    n = glm::normalize(n);
    if (glm::dot(n, glm::vec3(p.x, p.y, 0.0f)) < 0.0f) n = -n;
    return n;
  };
  for (int i = 0; i < rings; ++i) {
    for (int j = 0; j < sides; ++j) {
      Quad(m, {point(i, j), normal(i, j)}, {point(i + 1, j), normal(i + 1, j)},
           {point(i + 1, j + 1), normal(i + 1, j + 1)}, {point(i, j + 1), normal(i, j + 1)});
    }
  }
}

void Fin(ShapeMesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
  // The triangle goes in twice, the second time with b and c swapped and the normal reversed, so
  // the flat fin has a front on both sides. The three points must not lie on one line, or n has no
  // direction.
  m.insert(m.end(), {{a, n}, {b, n}, {c, n}, {a, -n}, {c, -n}, {b, -n}});
}

}  // namespace

// Words match anywhere in the name and the groups are tried in order, so an earlier group wins:
// "Fish_Crate" becomes a fish body, not a box.
Shape ShapeForMesh(std::string_view meshName, bool skinned) {
  std::string lower(meshName);
  // The unsigned char parameter matters: tolower is undefined for the negative values a plain char
  // can hold.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (std::string_view w : {"shark", "fish", "body", "whale", "dolphin", "seal", "turtle", "ray"}) {
    if (Has(lower, w)) return Shape::FishBody;
  }
  for (std::string_view w : {"sphere", "ball", "egg", "rock"}) {
    if (Has(lower, w)) return Shape::Sphere;
  }
  for (std::string_view w : {"box", "cube", "crate", "chest"}) {
    if (Has(lower, w)) return Shape::Box;
  }
  if (Has(lower, "capsule")) return Shape::Capsule;
  return skinned ? Shape::FishBody : Shape::Sphere;
}

ShapeMesh BuildShape(Shape shape) {
  ShapeMesh m;
  switch (shape) {
    case Shape::Sphere:
      Lathe(m, 12, 16, -0.5f, 0.5f, {1, 1}, [](float t) { return 0.5f * std::sin(kPi * t); });
      break;
    case Shape::Capsule:
      Lathe(m, 16, 16, -1.0f, 1.0f, {1, 1}, [](float t) {
        const float z = t * 2.0f - 1.0f;  // -1..1 along the axis; caps in the outer halves
        // At t = 0.125, z is -0.75, cap is 0.5 and the radius is 0.5 · √0.75, about 0.43. Up to
        // |z| = 0.5 cap is 0 and the radius stays 0.5.
        const float cap = std::max(0.0f, std::fabs(z) - 0.5f) / 0.5f;
        return 0.5f * std::sqrt(std::max(0.0f, 1.0f - cap * cap));
      });
      // Lathe builds along z; the capsule stands along y.
      for (ShapeVertex& v : m) {
        // The minus sign makes this a quarter turn about x; only swapping y and z would mirror the
        // mesh and reverse its winding.
        v.position = {v.position.x, v.position.z, -v.position.y};
        v.normal = {v.normal.x, v.normal.z, -v.normal.y};
      }
      break;
    case Shape::Box: {
      const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
      for (int k = 0; k < 3; ++k) {
        for (float s : {-1.0f, 1.0f}) {
          const glm::vec3 n = axes[k] * s;
          // For k = 1 and s = 1 the face looks along +y, with u along z, v along x and its centre
          // at (0, 0.5, 0). Turning v round together with n keeps the winding the same, seen from
          // outside, on both faces of an axis.
          const glm::vec3 u = axes[(k + 1) % 3] * 0.5f;
          const glm::vec3 v = axes[(k + 2) % 3] * 0.5f * s;
          const glm::vec3 c = n * 0.5f;
          Quad(m, {c - u - v, n}, {c + u - v, n}, {c + u + v, n}, {c - u + v, n});
        }
      }
      break;
    }
    case Shape::FishBody:
    // Count is no shape of its own; it shares the fish body, so each enumerator yields a mesh.
    case Shape::Count:
      // Tail at z = -0.5, blunt head at +0.5; widest a third of the way from the head.
      Lathe(m, 14, 12, -0.5f, 0.5f, {0.8f, 1.0f}, [](float t) {
        // Stays 1 up to t = 0.66, then closes along a quarter ellipse to about 0 at t = 1.
        const float head =
            std::sqrt(std::max(0.0f, 1.0f - std::pow(std::max(0.0f, t - 0.66f) / 0.34f, 2.0f)));
        // The sine peaks at t = 0.66, where its angle is π/2, and min holds it there while head
        // takes over. The radius at that point is 0.17 + 0.01 = 0.18; the added 0.01 keeps the
        // ends from shrinking to a point.
        return 0.17f * std::pow(std::sin(kPi * std::min(t, 0.66f) / 1.32f), 0.8f) * head + 0.01f;
      });
      Fin(m, {0, 0, -0.42f}, {0, 0.22f, -0.62f}, {0, 0.02f, -0.52f});
      Fin(m, {0, 0, -0.42f}, {0, -0.02f, -0.52f}, {0, -0.2f, -0.6f});
      Fin(m, {0, 0.15f, 0.05f}, {0, 0.3f, -0.12f}, {0, 0.14f, -0.2f});
      Fin(m, {0.1f, -0.06f, 0.15f}, {0.3f, -0.14f, 0.0f}, {0.1f, -0.07f, 0.02f});
      // The fin above with x negated; the last two points trade places because mirroring reverses
      // the winding.
      Fin(m, {-0.1f, -0.06f, 0.15f}, {-0.1f, -0.07f, 0.02f}, {-0.3f, -0.14f, 0.0f});
      break;
  }
  return m;
}

ShapeMesh BuildHeightField(int columns, int rows, const std::vector<float>& heights, float cellX,
                           float cellZ) {
  ShapeMesh m;
  // A grid without a single cell, or a height count that does not fit it, gives an empty mesh. The
  // size test also keeps h inside the vector.
  if (columns < 2 || rows < 2 || heights.size() != static_cast<size_t>(columns) * static_cast<size_t>(rows)) {
    return m;
  }
  auto h = [&](int c, int r) {
    // Neighbours beyond the border read the border's own height, so vertex can ask for column -1
    // or one past the last.
    c = std::clamp(c, 0, columns - 1);
    r = std::clamp(r, 0, rows - 1);
    return heights[static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c)];
  };
  auto vertex = [&](int c, int r) {
    // The slope comes from the neighbours on both sides: heights 2 and 4 with cellX = 1 give x =
    // (2 - 4) / 2 = -1, leaning away from the rise. Both cell sizes must be non-zero.
    const glm::vec3 n = glm::normalize(glm::vec3((h(c - 1, r) - h(c + 1, r)) / (2.0f * cellX), 1.0f,
                                                 (h(c, r - 1) - h(c, r + 1)) / (2.0f * cellZ)));
    return ShapeVertex{{static_cast<float>(c) * cellX, h(c, r), static_cast<float>(r) * cellZ}, n};
  };
  // Two triangles of three vertices per cell: a 3 × 3 grid has 4 cells and takes 24.
  m.reserve(static_cast<size_t>((columns - 1) * (rows - 1) * 6));
  for (int r = 0; r + 1 < rows; ++r) {
    for (int c = 0; c + 1 < columns; ++c) {
      Quad(m, vertex(c, r), vertex(c, r + 1), vertex(c + 1, r + 1), vertex(c + 1, r));
    }
  }
  return m;
}

}  // namespace tw::window
