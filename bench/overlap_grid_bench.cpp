// The trigger broadphase alone: groups of animals as the big crowds hold them, each a small solid
// box on a body and a sensing trigger around it, packed so that every group's sensing spheres
// overlap each other.

#include <benchmark/benchmark.h>

#include <random>
#include <utility>
#include <vector>

#include "platform/physics/overlap_grid.h"

namespace tw::platform {
namespace {

void BM_OverlapGridCrowd(benchmark::State& state) {
  const int animals = static_cast<int>(state.range(0));
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::vector<OverlapGrid::Box> boxes;
  std::vector<uint8_t> flags;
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
  OverlapGrid grid;
  std::vector<std::pair<uint32_t, uint32_t>> pairs;
  for (auto _ : state) {
    grid.FindPairs(boxes, flags, pairs);
    benchmark::DoNotOptimize(pairs.data());
  }
  state.counters["pairs"] = static_cast<double>(pairs.size());
}
BENCHMARK(BM_OverlapGridCrowd)->Arg(50)->Arg(150)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tw::platform
