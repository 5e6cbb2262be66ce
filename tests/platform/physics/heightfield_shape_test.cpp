#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/physics/heightfield_shape.h"

namespace tw::platform {
namespace {

// The shortest distance from p to triangle abc, by projecting onto its plane and its edges.
btScalar DistanceToTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
  const btVector3 n = (b - a).cross(c - a);
  btScalar best = SIMD_INFINITY;
  if (n.length2() > 0) {
    const btVector3 u = n.normalized();
    const btVector3 q = p - u * (p - a).dot(u);
    const bool inside = (b - a).cross(q - a).dot(n) >= 0 && (c - b).cross(q - b).dot(n) >= 0 &&
                        (a - c).cross(q - c).dot(n) >= 0;
    if (inside) best = (p - q).length();
  }
  const btVector3 ends[3][2] = {{a, b}, {b, c}, {c, a}};
  for (const auto& e : ends) {
    const btVector3 d = e[1] - e[0];
    const btScalar t =
        d.length2() > 0 ? btClamped((p - e[0]).dot(d) / d.length2(), btScalar(0), btScalar(1)) : 0;
    best = std::min(best, (p - (e[0] + d * t)).length());
  }
  return best;
}

struct Nearest : btTriangleCallback {
  explicit Nearest(const btVector3& p) : point(p) {}
  void processTriangle(btVector3* t, int, int) override {
    distance = std::min(distance, DistanceToTriangle(point, t[0], t[1], t[2]));
  }
  btVector3 point;
  btScalar distance = SIMD_INFINITY;
};

// A rough field, stretched and offset, so that scale and centring both matter.
HeightfieldShape RoughField(Random& random, int columns, int rows, float heightScale = 1.5f) {
  std::vector<float> h(static_cast<size_t>(columns * rows));
  for (float& v : h) v = random.Range(-3.0f, 5.0f);
  const auto [lo, hi] = std::minmax_element(h.begin(), h.end());
  HeightfieldShape shape(columns, rows, h, *lo, *hi);
  shape.setLocalScaling(btVector3(2.5f, heightScale, 4.0f));
  return shape;
}

TEST(HeightfieldShape, LocalHeightsAreWhereBulletPutsTheVertices) {
  Random random(5);
  HeightfieldShape shape = RoughField(random, 7, 5);
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 7; ++c) {
      btVector3 v;
      shape.getVertex(c, r, v);
      EXPECT_FLOAT_EQ(shape.LocalHeight(c, r), v.y());
      EXPECT_LT((shape.Vertex(c, r) - v).length(), 1e-4);
      EXPECT_NEAR(shape.GridX(v.x()), c, 1e-4);
      EXPECT_NEAR(shape.GridZ(v.z()), r, 1e-4);
    }
  }
}

TEST(HeightfieldShape, KnowsItsOwnShapesFromBulletsOthers) {
  Random random(3);
  HeightfieldShape ours = RoughField(random, 4, 4);
  std::vector<float> h(16, 1.0f);
  btHeightfieldTerrainShape plain(4, 4, h.data(), 1.0f, 0.0f, 2.0f, 1, PHY_FLOAT, false);
  btSphereShape ball(1.0f);
  EXPECT_EQ(HeightfieldShape::Of(&ours), &ours);
  EXPECT_EQ(HeightfieldShape::Of(&plain), nullptr);
  EXPECT_EQ(HeightfieldShape::Of(&ball), nullptr);
  EXPECT_EQ(HeightfieldShape::Of(nullptr), nullptr);
}

struct FieldCase {
  const char* name;
  int columns;
  int rows;
  float heightScale;
};

void PrintTo(const FieldCase& f, std::ostream* os) { *os << f.name; }

// How far the test spheres and boxes reach, either way: past the field's edges, above and below it.
btVector3 Reach(const FieldCase& f, float height) {
  return btVector3(1.25f * static_cast<float>(f.columns) + 6.0f, height,
                   2.0f * static_cast<float>(f.rows) + 6.0f);
}

btVector3 Somewhere(Random& random, const btVector3& reach) {
  return btVector3(random.Range(-reach.x(), reach.x()), random.Range(-reach.y(), reach.y()),
                   random.Range(-reach.z(), reach.z()));
}

// Whether a triangle comes within the radius, by Bullet's own walk.
bool TrianglesWithin(const HeightfieldShape& shape, const btVector3& center, btScalar radius) {
  Nearest nearest(center);
  const btVector3 r(radius, radius, radius);
  shape.btHeightfieldTerrainShape::processAllTriangles(&nearest, center - r, center + r);
  return nearest.distance < radius;
}

class HeightfieldShapeSpheres : public ::testing::TestWithParam<FieldCase> {};

// Whatever the heights settle must be what the triangles say, across and beyond the grid: on a
// field of one block, of several with a ragged last row and column, and upside down.
TEST_P(HeightfieldShapeSpheres, AnswersAgreeWithTheTriangles) {
  const FieldCase& f = GetParam();
  Random random(11);
  HeightfieldShape shape = RoughField(random, f.columns, f.rows, f.heightScale);
  int settled = 0;
  for (int i = 0; i < 4000; ++i) {
    const btVector3 center = Somewhere(random, Reach(f, 10.0f));
    const btScalar radius = random.Range(0.2f, 8.0f);
    const bool touching = TrianglesWithin(shape, center, radius);
    const HeightfieldShape::Answer answer = shape.SphereTest(center, radius);
    if (answer == HeightfieldShape::Answer::Unsure) continue;
    ++settled;
    EXPECT_EQ(answer == HeightfieldShape::Answer::Overlapping, touching)
        << f.name << " centre " << center.x() << " " << center.y() << " " << center.z() << " radius "
        << radius;
  }
  EXPECT_EQ(settled, 4000);  // every sphere of this size is answered here
}

INSTANTIATE_TEST_SUITE_P(Fields, HeightfieldShapeSpheres,
                         ::testing::Values(FieldCase{"OneBlock", 9, 8, 1.5f},
                                           FieldCase{"RaggedBlocks", 30, 21, 1.5f},
                                           FieldCase{"UpsideDown", 19, 26, -1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// An answer's slack is a promise: any centre that close gets the same answer from the triangles.
TEST_P(HeightfieldShapeSpheres, AnAnswerHoldsWithinItsSlack) {
  const FieldCase& f = GetParam();
  Random random(23);
  HeightfieldShape shape = RoughField(random, f.columns, f.rows, f.heightScale);
  int kept = 0;
  for (int i = 0; i < 3000; ++i) {
    const btVector3 center = Somewhere(random, Reach(f, 10.0f));
    const btScalar radius = random.Range(0.2f, 8.0f);
    btScalar slack = -1;
    const HeightfieldShape::Answer answer = shape.SphereTest(center, radius, &slack);
    ASSERT_GE(slack, 0);
    EXPECT_EQ(answer, shape.SphereTest(center, radius)) << "the slack's walk answers as the plain one";
    if (answer == HeightfieldShape::Answer::Unsure || slack == 0) continue;
    ++kept;
    for (int k = 0; k < 4; ++k) {
      btVector3 step(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
      if (step.length2() < 1e-6f) continue;
      const btVector3 moved = center + step.normalized() * (slack * random.Range(0.0f, 0.999f));
      EXPECT_EQ(TrianglesWithin(shape, moved, radius), answer == HeightfieldShape::Answer::Overlapping)
          << f.name << " sphere " << i << " moved " << (moved - center).length() << " of " << slack;
    }
  }
  EXPECT_GT(kept, 1000);  // most answers come with room to move
}

// Every triangle a walk passes on, as it was given: the vertices' bits and Bullet's two indices.
struct Recorder : btTriangleCallback {
  void processTriangle(btVector3* t, int part, int index) override {
    Seen s{{}, part, index};
    for (int k = 0; k < 3; ++k) {
      for (int i = 0; i < 3; ++i) s.v[static_cast<size_t>(3 * k + i)] = t[k][i];
    }
    seen.push_back(s);
  }
  struct Seen {
    std::array<btScalar, 9> v;
    int part;
    int index;
    bool operator==(const Seen& o) const {
      return std::memcmp(v.data(), o.v.data(), sizeof(btScalar) * 9) == 0 && part == o.part &&
             index == o.index;
    }
  };
  std::vector<Seen> seen;
};

// Our walk must hand Bullet's callbacks exactly what Bullet's own walk does, in the same order:
// boxes small and large, over the grid, half off it and clear of it, above and below the floor.
TEST_P(HeightfieldShapeSpheres, TheTriangleWalkIsBulletsOwn) {
  const FieldCase& f = GetParam();
  Random random(17);
  HeightfieldShape shape = RoughField(random, f.columns, f.rows, f.heightScale);
  const btVector3 reach = Reach(f, 14.0f);
  size_t triangles = 0;
  for (int i = 0; i < 3000; ++i) {
    const btVector3 center = Somewhere(random, reach);
    const btVector3 half(random.Range(0.0f, 12.0f), random.Range(0.0f, 6.0f), random.Range(0.0f, 12.0f));
    Recorder ours;
    Recorder bullets;
    shape.processAllTriangles(&ours, center - half, center + half);
    shape.btHeightfieldTerrainShape::processAllTriangles(&bullets, center - half, center + half);
    ASSERT_EQ(ours.seen.size(), bullets.seen.size()) << f.name << " box " << i;
    EXPECT_TRUE(ours.seen == bullets.seen) << f.name << " box " << i;
    triangles += ours.seen.size();
  }
  EXPECT_GT(triangles, 3000u);  // the boxes met the surface often enough to tell
  // The plain copy walks as Bullet does, over the same samples.
  const auto plain = shape.PlainCopy();
  Recorder ours;
  Recorder copy;
  const btVector3 everywhere(reach.x(), 20, reach.z());
  shape.processAllTriangles(&ours, -everywhere, everywhere);
  plain->processAllTriangles(&copy, -everywhere, everywhere);
  EXPECT_TRUE(ours.seen == copy.seen);
  EXPECT_EQ(HeightfieldShape::Of(plain.get()), nullptr);
}

}  // namespace
}  // namespace tw::platform
