// The trigger broadphase alone. Alike (second argument 0): groups of animals as the big crowds hold
// them, each a small solid box on a body and a sensing trigger around it, packed so that every
// group's sensing spheres overlap each other. Mixed (1): the boxes the sea's step hands it, grown by
// the trigger margin: animals spread over the sea at every depth, each with two parts of its body
// between 4.4 and 11.5 m wide, most with a 28 m sensing sphere, a few a 44 m one, over the floor
// and the water.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "platform/physics/overlap_grid.h"

namespace tw::platform {
namespace {

void Alike(int animals, std::vector<OverlapGrid::Box>& boxes, std::vector<uint8_t>& flags) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  constexpr int kGroup = 50;
  for (int i = 0; i < animals; ++i) {
    const int group = i / kGroup;
    const glm::vec3 home(static_cast<float>(group % 8) * 300.0f, 0.0f,
                         static_cast<float>(group / 8) * 300.0f);
    const glm::vec3 at = home + glm::vec3(unit(rng), unit(rng) * 0.1f, unit(rng)) * 30.0f;
    boxes.push_back({at - glm::vec3(1.0f), at + glm::vec3(1.0f)});
    flags.push_back(OverlapGrid::kOnBody);
    boxes.push_back({at - glm::vec3(12.0f), at + glm::vec3(12.0f)});
    flags.push_back(OverlapGrid::kOnBody | OverlapGrid::kTrigger);
  }
  boxes.push_back({glm::vec3(-1000.0f), glm::vec3(3000.0f, 0.0f, 3000.0f)});  // the floor
  flags.push_back(0);
}

void Mixed(int animals, std::vector<OverlapGrid::Box>& boxes, std::vector<uint8_t>& flags,
           std::vector<OverlapGrid::Filter>& filters) {
  std::mt19937 rng(7);
  // As many boxes to the square metre as the sea's crowds hold.
  const float side = 13.0f * std::sqrt(static_cast<float>(animals));
  std::uniform_real_distribution<float> across(0.0f, side);
  std::uniform_real_distribution<float> depth(-40.0f, 0.0f);
  std::uniform_real_distribution<float> part(4.4f, 11.5f);
  std::uniform_real_distribution<float> near(-3.0f, 3.0f);
  auto add = [&](glm::vec3 at, float width, uint8_t f, uint32_t body) {
    boxes.push_back({at - glm::vec3(width * 0.5f), at + glm::vec3(width * 0.5f)});
    flags.push_back(f);
    filters.push_back({~0u, ~0u, body});
  };
  for (int i = 0; i < animals; ++i) {
    const glm::vec3 at(across(rng), depth(rng), across(rng));
    const auto body = static_cast<uint32_t>(i + 1);
    add(at, part(rng), OverlapGrid::kOnBody, body);
    add(at + glm::vec3(near(rng), near(rng), near(rng)), part(rng), OverlapGrid::kOnBody, body);
    if (i % 10 != 9) add(at, 28.0f, OverlapGrid::kOnBody | OverlapGrid::kTrigger, body);
    if (i % 100 == 50) add(at, 44.0f, OverlapGrid::kOnBody | OverlapGrid::kTrigger, body);
  }
  const float half = side * 0.5f;
  add(glm::vec3(half, -60.0f, half), side + 40.0f, 0, 0);                      // the floor
  add(glm::vec3(half, -20.0f, half), side + 40.0f, OverlapGrid::kTrigger, 0);  // the water
}

void BM_OverlapGridCrowd(benchmark::State& state) {
  const int animals = static_cast<int>(state.range(0));
  std::vector<OverlapGrid::Box> boxes;
  std::vector<uint8_t> flags;
  std::vector<OverlapGrid::Filter> filters;
  if (state.range(1) == 0) {
    Alike(animals, boxes, flags);
  } else {
    Mixed(animals, boxes, flags, filters);
  }
  OverlapGrid grid;
  std::vector<std::pair<uint32_t, uint32_t>> pairs;
  for (auto _ : state) {
    grid.FindPairs(boxes, flags, filters, pairs);
    benchmark::DoNotOptimize(pairs.data());
  }
  state.counters["pairs"] = static_cast<double>(pairs.size());
}
BENCHMARK(BM_OverlapGridCrowd)
    ->ArgsProduct({{50, 150, 1000}, {0}})
    ->ArgsProduct({{150, 500, 1000}, {1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tw::platform
