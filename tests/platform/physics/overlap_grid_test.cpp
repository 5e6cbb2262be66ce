#include "platform/physics/overlap_grid.h"

#include "platform/physics/physics_layers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace tw::platform {
namespace {

using Pairs = std::vector<std::pair<uint32_t, uint32_t>>;

bool Qualifies(uint8_t a, uint8_t b) {
  const unsigned both = static_cast<unsigned>(a) | b;
  return (both & OverlapGrid::kTrigger) && (both & OverlapGrid::kOnBody);
}

bool Finite(const OverlapGrid::Box& b) {
  for (int i = 0; i < 3; ++i) {
    if (!std::isfinite(b.lo[i]) || !std::isfinite(b.hi[i]) || b.lo[i] > b.hi[i]) return false;
  }
  return true;
}

// The world's own rule for two colliders, with the grid's filter in its terms.
bool Collide(const OverlapGrid::Filter& a, const OverlapGrid::Filter& b, uint8_t flagsA, uint8_t flagsB) {
  static const int kBodies[64] = {};
  FilterEntry ea;
  ea.layerBit = a.layers;
  ea.mask = a.mask;
  ea.body = (flagsA & OverlapGrid::kOnBody) ? &kBodies[a.body] : nullptr;
  FilterEntry eb;
  eb.layerBit = b.layers;
  eb.mask = b.mask;
  eb.body = (flagsB & OverlapGrid::kOnBody) ? &kBodies[b.body] : nullptr;
  return ShouldCollide(ea, eb);
}

// Every pair, the slow way, in (i, j) order.
Pairs BruteForce(const std::vector<OverlapGrid::Box>& boxes, const std::vector<uint8_t>& flags,
                 const std::vector<OverlapGrid::Filter>* filters = nullptr) {
  Pairs out;
  for (uint32_t i = 0; i < boxes.size(); ++i) {
    for (uint32_t j = i + 1; j < boxes.size(); ++j) {
      const auto& a = boxes[i];
      const auto& b = boxes[j];
      if (!Finite(a) || !Finite(b) || !Qualifies(flags[i], flags[j])) continue;
      if (filters && !Collide((*filters)[i], (*filters)[j], flags[i], flags[j])) continue;
      if (a.lo.x <= b.hi.x && b.lo.x <= a.hi.x && a.lo.y <= b.hi.y && b.lo.y <= a.hi.y && a.lo.z <= b.hi.z &&
          b.lo.z <= a.hi.z) {
        out.emplace_back(i, j);
      }
    }
  }
  return out;
}

struct GridCase {
  const char* name;
  int boxes;
  float spread;    // metres the centres scatter over
  float smallest;  // half sizes range between these
  float largest;
  int big;        // boxes spanning the whole scene, as a floor or a sea's water does
  bool filtered;  // layers, masks and bodies shared by several boxes, as a crowd of animals has
};

class OverlapGridPairs : public ::testing::TestWithParam<GridCase> {};

TEST_P(OverlapGridPairs, FindsExactlyThePairsACompareOfEveryTwoFinds) {
  const GridCase& c = GetParam();
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> at(-c.spread, c.spread);
  std::uniform_real_distribution<float> half(c.smallest, c.largest);
  std::uniform_int_distribution<int> kind(0, 3);
  std::uniform_int_distribution<int> layer(0, 3);
  std::uniform_int_distribution<int> body(1, 20);
  std::vector<OverlapGrid::Box> boxes;
  std::vector<uint8_t> flags;
  std::vector<OverlapGrid::Filter> filters;
  for (int i = 0; i < c.boxes; ++i) {
    const glm::vec3 p(at(rng), at(rng) * 0.2f, at(rng));
    const glm::vec3 h(half(rng), half(rng), half(rng));
    boxes.push_back({p - h, p + h});
    flags.push_back(static_cast<uint8_t>(kind(rng)));
    OverlapGrid::Filter f;
    if (c.filtered) {
      f.layers = LayerBit(layer(rng));
      f.mask = ~LayerBit(layer(rng));
      f.body = (flags.back() & OverlapGrid::kOnBody) ? static_cast<uint32_t>(body(rng)) : 0u;
    }
    filters.push_back(f);
  }
  for (int i = 0; i < c.big; ++i) {
    boxes.insert(boxes.begin() + i * 7, {glm::vec3(-2 * c.spread), glm::vec3(2 * c.spread)});
    flags.insert(flags.begin() + i * 7,
                 static_cast<uint8_t>(i % 2 ? OverlapGrid::kTrigger : OverlapGrid::kOnBody));
    filters.insert(filters.begin() + i * 7, OverlapGrid::Filter{LayerBit(i % 4), kAllLayers,
                                                                i % 2 ? 0u : static_cast<uint32_t>(21 + i)});
  }
  OverlapGrid grid;
  Pairs found;
  // Twice on the same grid: nothing may linger from one step to the next.
  for (int round = 0; round < 2; ++round) {
    grid.FindPairs(boxes, flags, filters, found);
    EXPECT_EQ(found, BruteForce(boxes, flags, c.filtered ? &filters : nullptr))
        << c.name << " round " << round;
  }
  if (!c.filtered) {
    grid.FindPairs(boxes, flags, found);  // without filters, every two may pair
    EXPECT_EQ(found, BruteForce(boxes, flags)) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, OverlapGridPairs,
                         ::testing::Values(GridCase{"Crowd", 400, 40.0f, 0.5f, 12.0f, 0, false},
                                           GridCase{"Sparse", 300, 2000.0f, 0.5f, 5.0f, 0, false},
                                           GridCase{"AllAlike", 200, 30.0f, 3.0f, 3.0f, 0, false},
                                           GridCase{"WithFloorAndWater", 300, 100.0f, 0.2f, 8.0f, 2, false},
                                           GridCase{"Tiny", 150, 1.0f, 0.0f, 0.01f, 1, false},
                                           GridCase{"FilteredCrowd", 400, 40.0f, 0.5f, 12.0f, 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Crowds of a few sizes at once, as a sea's are (small parts, sensing spheres, a few wide ones and
// the floor), so that the boxes sort into levels of the grid by width and each level meets the
// finer ones, at several densities and seeds.
struct MixedCase {
  uint32_t seed;
  float spread;
  std::vector<float> widths;  // one per size class
  std::vector<int> counts;
};

class OverlapGridMixed : public ::testing::TestWithParam<MixedCase> {};

TEST_P(OverlapGridMixed, FindsExactlyThePairsACompareOfEveryTwoFinds) {
  const MixedCase& c = GetParam();
  std::mt19937 rng(c.seed);
  std::uniform_real_distribution<float> at(-c.spread, c.spread);
  std::uniform_real_distribution<float> jitter(0.7f, 1.0f);
  std::uniform_int_distribution<int> kind(0, 3);
  std::uniform_int_distribution<int> layer(0, 3);
  std::uniform_int_distribution<int> body(1, 30);
  std::vector<OverlapGrid::Box> boxes;
  std::vector<uint8_t> flags;
  std::vector<OverlapGrid::Filter> filters;
  for (size_t size = 0; size < c.widths.size(); ++size) {
    for (int i = 0; i < c.counts[size]; ++i) {
      const glm::vec3 p(at(rng), at(rng) * 0.3f, at(rng));
      const glm::vec3 h = glm::vec3(jitter(rng), jitter(rng), jitter(rng)) * (c.widths[size] * 0.5f);
      boxes.push_back({p - h, p + h});
      flags.push_back(static_cast<uint8_t>(kind(rng)));
      filters.push_back({LayerBit(layer(rng)), ~LayerBit(layer(rng)),
                         (flags.back() & OverlapGrid::kOnBody) ? static_cast<uint32_t>(body(rng)) : 0u});
    }
  }
  // Shuffled, so that the sizes interleave along the list.
  for (size_t i = boxes.size(); i > 1; --i) {
    const size_t k = std::uniform_int_distribution<size_t>(0, i - 1)(rng);
    std::swap(boxes[i - 1], boxes[k]);
    std::swap(flags[i - 1], flags[k]);
    std::swap(filters[i - 1], filters[k]);
  }
  boxes.push_back({glm::vec3(-2 * c.spread), glm::vec3(2 * c.spread, 0.0f, 2 * c.spread)});  // the floor
  flags.push_back(OverlapGrid::kTrigger);
  filters.push_back({LayerBit(1), kAllLayers, 0});
  OverlapGrid grid;
  Pairs found;
  grid.FindPairs(boxes, flags, filters, found);
  const Pairs expected = BruteForce(boxes, flags, &filters);
  EXPECT_EQ(found, expected) << "seed " << c.seed;
  EXPECT_GT(expected.size(), boxes.size() / 4) << "seed " << c.seed;  // a crowd, not a scatter
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, OverlapGridMixed,
    ::testing::Values(MixedCase{1, 60.0f, {5.0f, 9.0f, 28.0f, 44.0f}, {250, 150, 120, 6}},
                      MixedCase{2, 120.0f, {4.4f, 11.5f, 28.0f}, {400, 100, 150}},
                      MixedCase{3, 40.0f, {0.3f, 2.0f, 16.0f, 60.0f}, {150, 150, 60, 40}},
                      MixedCase{4, 150.0f, {1.0f, 30.0f, 90.0f}, {300, 100, 12}},
                      MixedCase{5, 25.0f, {6.0f, 7.0f, 26.0f, 27.0f}, {200, 200, 50, 50}}));

TEST(OverlapGrid, TouchingBoxesPairAndBrokenOnesNever) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<OverlapGrid::Box> boxes = {
      {{0, 0, 0}, {1, 1, 1}},
      {{1, 0, 0}, {2, 1, 1}},  // shares a face with the first
      {{nan, 0, 0}, {1, 1, 1}},
      {{0, 0, 0}, {inf, 1, 1}},
      {{0.5f, 0.5f, 0.5f}, {0.4f, 0.6f, 0.6f}},  // inside out
  };
  const std::vector<uint8_t> flags(boxes.size(), OverlapGrid::kTrigger | OverlapGrid::kOnBody);
  OverlapGrid grid;
  Pairs found;
  grid.FindPairs(boxes, flags, found);
  EXPECT_EQ(found, (Pairs{{0, 1}}));
}

TEST(OverlapGrid, PairsNeedATriggerAndABody) {
  const std::vector<OverlapGrid::Box> boxes(4, OverlapGrid::Box{{0, 0, 0}, {1, 1, 1}});
  const std::vector<uint8_t> flags = {0, OverlapGrid::kTrigger, OverlapGrid::kOnBody, OverlapGrid::kOnBody};
  OverlapGrid grid;
  Pairs found;
  grid.FindPairs(boxes, flags, found);
  // A static solid and a static trigger never meet, nor two solids on bodies.
  EXPECT_EQ(found, (Pairs{{1, 2}, {1, 3}}));
}

// ---- tracked from call to call ----

enum class Change { Drift, Teleport, Flags, Filter, Leave, Join, Come, Several, Scatter, Broken };

class OverlapGridTracked : public ::testing::TestWithParam<Change> {};

// Whatever happens to the boxes between two calls, the kept pairs answer as a fresh search does.
TEST_P(OverlapGridTracked, AnswersAsAFreshSearchWhateverChangedBetweenCalls) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> at(-30.0f, 30.0f);
  std::uniform_real_distribution<float> half(0.3f, 12.0f);
  std::uniform_real_distribution<float> drift(-0.03f, 0.03f);
  std::uniform_int_distribution<int> kind(0, 3);
  std::uniform_int_distribution<int> body(1, 20);
  std::vector<OverlapGrid::Box> boxes;
  std::vector<uint8_t> flags;
  std::vector<OverlapGrid::Filter> filters;
  std::vector<uint32_t> ids;
  std::vector<glm::vec3> velocities;  // each its own, so that pairs come and go while few leave their margins
  for (uint32_t i = 0; i < 200; ++i) {
    velocities.emplace_back(drift(rng), drift(rng), drift(rng));
    const glm::vec3 p(at(rng), at(rng) * 0.2f, at(rng));
    const glm::vec3 h(half(rng));
    boxes.push_back({p - h, p + h});
    flags.push_back(static_cast<uint8_t>(kind(rng)));
    filters.push_back(
        OverlapGrid::Filter{LayerBit(kind(rng)), kAllLayers,
                            (flags.back() & OverlapGrid::kOnBody) ? static_cast<uint32_t>(body(rng)) : 0u});
    ids.push_back(10 * (i + 1));  // rising, with room for newcomers between
  }
  boxes.push_back({glm::vec3(-100.0f), glm::vec3(100.0f, 0.0f, 100.0f)});  // a floor
  flags.push_back(0);
  filters.push_back({});
  ids.push_back(5000);
  velocities.emplace_back(0.0f);
  OverlapGrid grid;
  Pairs found;
  uint32_t nextId = 6000;
  for (int step = 0; step < 40; ++step) {
    for (size_t i = 0; i < boxes.size(); ++i) {
      boxes[i].lo += velocities[i];
      boxes[i].hi += velocities[i];
    }
    if (step % 5 == 4) {
      const auto k = static_cast<size_t>(step * 7 % 200);
      switch (GetParam()) {
        case Change::Drift:
          break;
        case Change::Teleport:
          boxes[k].lo.x += 50.0f;
          boxes[k].hi.x += 50.0f;
          break;
        case Change::Flags:
          flags[k] ^= OverlapGrid::kTrigger;
          break;
        case Change::Filter:
          filters[k].body = (flags[k] & OverlapGrid::kOnBody) ? 7u : 0u;
          filters[k].mask = ~filters[k + 1].layers;
          break;
        case Change::Leave:
          boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(k));
          flags.erase(flags.begin() + static_cast<std::ptrdiff_t>(k));
          filters.erase(filters.begin() + static_cast<std::ptrdiff_t>(k));
          ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(k));
          velocities.erase(velocities.begin() + static_cast<std::ptrdiff_t>(k));
          break;
        case Change::Join:
          // A new box in an old one's place, where the old one was.
          ids[k] = nextId++;
          break;
        case Change::Come: {
          // A new box between two, its id between theirs, over one of them, on a body of its own.
          const auto at = static_cast<std::ptrdiff_t>(k + 1);
          const auto f = static_cast<uint8_t>(flags[k] ^ OverlapGrid::kTrigger);
          boxes.insert(boxes.begin() + at, boxes[k]);
          flags.insert(flags.begin() + at, f);
          filters.insert(
              filters.begin() + at,
              OverlapGrid::Filter{LayerBit(2), kAllLayers,
                                  (f & OverlapGrid::kOnBody) ? static_cast<uint32_t>(21 + step / 5) : 0u});
          ids.insert(ids.begin() + at, ids[k] + 1);
          velocities.insert(velocities.begin() + at, -velocities[k]);
          break;
        }
        case Change::Several:
          // More than a few leave their grown boxes at once, though not too many to follow: one of
          // them grown far wider than the rest, one broken.
          for (size_t i = 0; i < 12; ++i) {
            boxes[(k + i * 7) % 200].lo.x -= 3.0f;
            boxes[(k + i * 7) % 200].hi.x -= 3.0f;
          }
          boxes[(k + 7) % 200].lo.x -= 80.0f;
          boxes[(k + 14) % 200].hi.z = std::numeric_limits<float>::quiet_NaN();
          break;
        case Change::Scatter:
          // Too many leave their grown boxes at once to follow one by one.
          for (size_t i = 0; i < 60; ++i) {
            boxes[(k + i * 3) % 200].lo.z -= 4.0f;
            boxes[(k + i * 3) % 200].hi.z -= 4.0f;
          }
          break;
        case Change::Broken:
          boxes[k].lo.y = step % 10 == 4 ? std::numeric_limits<float>::quiet_NaN() : boxes[k].hi.y - 1.0f;
          break;
      }
    }
    grid.TrackPairs(boxes, flags, filters, ids, 1.0f, found);
    ASSERT_EQ(found, BruteForce(boxes, flags, &filters)) << "step " << step;
  }
}

INSTANTIATE_TEST_SUITE_P(Changes, OverlapGridTracked,
                         ::testing::Values(Change::Drift, Change::Teleport, Change::Flags, Change::Filter,
                                           Change::Leave, Change::Join, Change::Come, Change::Several,
                                           Change::Scatter, Change::Broken));

}  // namespace
}  // namespace tw::platform
