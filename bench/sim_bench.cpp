// The simulation manager's meter step, alone and inside a physics step of the default scene.

#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "core/sim_manager.h"
#include "core/vitals.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/scene/scene.h"
#include "quests/quests.h"
#include "scene/game_scene.h"

namespace tw::core {
namespace {

// The default scene, started, with every meter moving: hunger at 0 costing health, energy
// draining, oxygen draining, regeneration, channelled healing and the collect meter.
struct BusyManager {
  platform::MemoryPreferences prefs;
  platform::Scene scene{1};
  std::unique_ptr<scene::GameScene> game;
  SimManager* sim = nullptr;

  BusyManager() {
    game = std::make_unique<scene::GameScene>(scene, prefs, TW_DATA_DIR, true);
    scene.RunFrames(30);
    sim = game->Manager();
    Reset();
  }
  void Reset() {
    auto& v = sim->vitals;
    v.loseHunger = v.loseEnergy = v.loseOxygen = v.gainHealth = v.isHealing = true;
    v.hungerAmount = 0.0f;
    v.energyAmount = v.oxygenAmount = 1.0f;
    v.curHealth = 150;
    v.maxHealth = 200;
    v.healthAmount = 0.5f;
    sim->quests.isCollecting = true;
  }
};

void BM_MeterStep(benchmark::State& state) {
  BusyManager busy;
  for (int i = 0; i < 1000; ++i) busy.sim->MeterStep();  // warm
  busy.Reset();
  const uint64_t before = bench::AllocationCount();
  int64_t steps = 0;
  for (auto _ : state) {
    busy.sim->MeterStep();
    ++steps;
    if ((steps & 127) == 0) busy.Reset();
  }
  state.counters["allocs/step"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(steps));
}
BENCHMARK(BM_MeterStep);

// One physics step of the default scene: the meter step, the physics world and every FixedUpdate.
void BM_DefaultSceneStep(benchmark::State& state) {
  BusyManager busy;
  busy.scene.RunFixedSteps(500);
  const uint64_t before = bench::AllocationCount();
  int64_t steps = 0;
  for (auto _ : state) {
    busy.scene.RunFixedSteps(1);
    ++steps;
    if ((steps & 127) == 0) busy.Reset();
  }
  state.counters["allocs/step"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(steps));
}
BENCHMARK(BM_DefaultSceneStep);

}  // namespace
}  // namespace tw::core
