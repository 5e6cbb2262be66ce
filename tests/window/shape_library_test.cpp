/*
 * Checks the shapes that stand in for meshes: which one a mesh name selects, how large each is
 * built and where its normals point. A built shape is a plain list of triangles, three vertices
 * each, so the tests walk the vertices and gather bounds. Height fields are compared with a slope
 * whose height is known at every point.
 */
#include "app/window/shape_library.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tw::window {
namespace {

TEST(ShapeLibrary, MeshNamesChooseTheShape) {
  struct Case {
    const char* mesh;
    bool skinned;
    Shape shape;
  };
  // Names match in any case and inside longer words. The name outranks the skinned flag, as
  // EggMesh shows; an empty skinned name gives a fish, and an unknown unskinned one a sphere.
  for (const Case c : {Case{"SharkBody", true, Shape::FishBody}, Case{"reef_fish_03", false, Shape::FishBody},
                       Case{"Sphere", false, Shape::Sphere}, Case{"EggMesh", true, Shape::Sphere},
                       Case{"Cube", false, Shape::Box}, Case{"LootChest", false, Shape::Box},
                       Case{"Capsule", false, Shape::Capsule}, Case{"", true, Shape::FishBody},
                       Case{"unknown", false, Shape::Sphere}}) {
    EXPECT_EQ(ShapeForMesh(c.mesh, c.skinned), c.shape) << c.mesh;
  }
}

TEST(ShapeLibrary, ShapesHaveTheirUnitSizesAndUnitNormals) {
  struct Case {
    Shape shape;
    glm::vec3 lo, hi;
    float tolerance;
  };
  // Box corners are exact, while the flat facets of round shapes may stop just short of the full
  // radius, hence the wider tolerance.
  for (const Case c : {Case{Shape::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1e-5f},
                       Case{Shape::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0.02f},
                       Case{Shape::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, 0.02f}}) {
    const ShapeMesh m = BuildShape(c.shape);
    ASSERT_EQ(m.size() % 3, 0u);
    // The bounds start inside out, so the first vertex replaces both.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const ShapeVertex& v : m) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
    }
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(lo[k], c.lo[k], c.tolerance) << static_cast<int>(c.shape) << " axis " << k;
      EXPECT_NEAR(hi[k], c.hi[k], c.tolerance) << static_cast<int>(c.shape) << " axis " << k;
    }
  }
  // The fish swims along +z: longer than wide, the tail fin behind the body.
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const ShapeVertex& v : BuildShape(Shape::FishBody)) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  EXPECT_NEAR(hi.z, 0.5f, 1e-3f);
  // With the nose at 0.5 the fish is over 1.05 long, against a width below 0.7.
  EXPECT_LT(lo.z, -0.55f);
  EXPECT_LT(hi.x - lo.x, 0.7f);
}

TEST(ShapeLibrary, HeightFieldsFollowTheHeights) {
  // A slope rising along x, 3 columns by 2 rows of 2 m cells.
  const std::vector<float> heights = {0, 1, 2, 0, 1, 2};
  const ShapeMesh m = BuildHeightField(3, 2, heights, 2.0f, 2.0f);
  // Three by two heights enclose 2 x 1 cells, each of two triangles, which makes 12 vertices.
  ASSERT_EQ(m.size(), 2u * 1u * 6u);
  for (const ShapeVertex& v : m) {
    // Heights 0, 1 and 2 stand at x = 0, 2 and 4, so y is half of x.
    EXPECT_NEAR(v.position.y, v.position.x / 2.0f, 1e-5f);
    EXPECT_LT(v.normal.x, 0.0f);  // faces away from the rise
    EXPECT_GT(v.normal.y, 0.0f);
  }
  // Three heights cannot fill a 3x2 grid; the single height below does fit 1x1 but encloses no
  // cell.
  EXPECT_TRUE(BuildHeightField(3, 2, {1, 2, 3}, 1, 1).empty());
  EXPECT_TRUE(BuildHeightField(1, 1, {1}, 1, 1).empty());
}

}  // namespace
}  // namespace tw::window
