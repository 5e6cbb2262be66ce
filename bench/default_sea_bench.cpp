// The default sea with every spawner handed out: a physics step and a whole frame, with the
// live wild-animal count and heap allocations per step once warm.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/scene/scene.h"
#include "scene/game_scene.h"
#include "wildlife/enemy_behavior_controller.h"
#include "wildlife/proximity_enemy_spawner.h"

namespace tw {
namespace {

struct BusySea {
  platform::MemoryPreferences prefs;
  platform::Scene scene{1};
  std::unique_ptr<scene::GameScene> game;

  BusySea() {
    game = std::make_unique<scene::GameScene>(scene, prefs, TW_DATA_DIR, true);
    scene.RunFrames(30);  // start-up, late start, spawn points on
    std::vector<wildlife::ProximityEnemySpawner*> spawners;
    scene.ForEachObject([&](platform::GameObject& o) {
      if (auto* s = o.GetComponent<wildlife::ProximityEnemySpawner>(); s && o.ActiveInHierarchy())
        spawners.push_back(s);
    });
    for (auto* s : spawners) s->ActivateSpawner();
    scene.RunSeconds(5.0f);  // settle and warm every buffer
  }
  int LiveAnimals() {
    int n = 0;
    scene.ForEachObject([&](platform::GameObject& o) {
      if (o.ActiveInHierarchy() && o.GetComponent<wildlife::EnemyBehaviorController>()) ++n;
    });
    return n;
  }
};

void Report(benchmark::State& state, BusySea& sea, uint64_t allocs, int64_t steps) {
  state.counters["live animals"] = static_cast<double>(sea.LiveAnimals());
  state.counters["allocs/step"] =
      benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(steps));
}

void BM_DefaultSeaPhysicsStep(benchmark::State& state) {
  BusySea sea;
  const uint64_t before = bench::AllocationCount();
  int64_t steps = 0;
  for (auto _ : state) {
    sea.scene.RunFixedSteps(1);
    ++steps;
  }
  Report(state, sea, bench::AllocationCount() - before, steps);
}
BENCHMARK(BM_DefaultSeaPhysicsStep)->Unit(benchmark::kMicrosecond);

// A frame at 60 frames a second (a physics step most frames).
void BM_DefaultSeaFrame(benchmark::State& state) {
  BusySea sea;
  const int64_t stepsBefore = sea.scene.time.fixedStepCount;
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) sea.scene.Frame(1.0f / 60.0f);
  Report(state, sea, bench::AllocationCount() - before,
         std::max<int64_t>(sea.scene.time.fixedStepCount - stepsBefore, 1));
}
BENCHMARK(BM_DefaultSeaFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tw
