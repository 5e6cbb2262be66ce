// The default sea with every spawner handed out, at its own crowd and at set numbers of live wild
// animals: a whole frame at 60 frames a second with the autopilot playing, the game's physics
// step beside a bare Bullet world holding the same bodies, heap allocations per step and per
// frame once warm; the headless speed of the default sea as it starts; the scene load to its
// first frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "alloc_counter.h"
#include "app/autopilot/autopilot.h"
#include "bare_bullet_world.h"
#include "core/sim_manager.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_probe.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/scene/frame_system.h"
#include "platform/scene/scene.h"
#include "scene/game_scene.h"
#include "wildlife/enemy_behavior_controller.h"
#include "wildlife/pools.h"
#include "wildlife/proximity_enemy_spawner.h"

namespace tw {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
using Clock = std::chrono::steady_clock;

// The physics world's own step, timed inside the game's: from the last FixedUpdate of the step
// (a component joined after every other) to the end of the systems' physics step.
struct WorldStepClock {
  Clock::time_point start;
  Clock::duration total{};
  bool on = false;
};
class WorldStepStart : public platform::Component {
 public:
  explicit WorldStepStart(WorldStepClock& clock) : clock_(clock) {}
  void FixedUpdate() override {
    if (clock_.on) clock_.start = Clock::now();
  }

 private:
  WorldStepClock& clock_;
};
class WorldStepEnd : public platform::FrameSystem {
 public:
  explicit WorldStepEnd(WorldStepClock& clock) : clock_(clock) {}
  void PhysicsStep(float /*stepLength*/) override {
    if (clock_.on) clock_.total += Clock::now() - clock_.start;
  }

 private:
  WorldStepClock& clock_;
};

enum class Crowd { kMoreGroups, kBiggerGroups };

struct BusySea {
  platform::MemoryPreferences prefs;
  platform::Scene scene{1};
  std::unique_ptr<scene::GameScene> game;
  app::Autopilot pilot{1};
  WorldStepClock clock;

  // live 0: the groups the pools' own budgets give. Otherwise about that many animals, either in
  // more groups of the sea's own sizes (copies of its spawners spread evenly over the sea's disc,
  // as a larger sea would hold), or in bigger groups over the same spawners, each spread wider.
  BusySea(int live, Crowd crowd) {
    game = std::make_unique<scene::GameScene>(scene, prefs, TW_DATA_DIR, true);
    for (int i = 0; i < 30; ++i) Frame();  // start-up, late start, spawn points on
    std::vector<wildlife::ProximityEnemySpawner*> spawners;
    scene.ForEachObject([&](platform::GameObject& o) {
      if (auto* s = o.GetComponent<wildlife::ProximityEnemySpawner>(); s && o.ActiveInHierarchy())
        spawners.push_back(s);
    });
    if (live <= 0) {
      for (auto* s : spawners) s->ActivateSpawner();
    } else if (crowd == Crowd::kMoreGroups) {
      AddGroups(spawners, live);
    } else {
      HandOut(spawners, live);
    }
    for (int i = 0; i < 300; ++i) Frame();  // settle and warm every buffer
    scene.CreateObject("bench clock").AddComponent<WorldStepStart>(clock);
    scene.AddSystem<WorldStepEnd>(clock);
    Frame();
  }

  void Frame() {
    pilot.BeforeFrame(scene);
    scene.Frame(kFrame);
  }

  void HandOut(std::vector<wildlife::ProximityEnemySpawner*>& spawners, int live) {
    auto& pools = game->Manager()->pools;
    for (auto* list : {&pools.forestAnimalList, &pools.humanEnemiesList}) {
      for (auto& record : *list) record.amountToPool = live;
    }
    int groupSpawners = 0;
    for (auto* s : spawners) groupSpawners += s->spawnBoss ? 0 : 1;
    int left = live;
    for (auto* s : spawners) {
      if (s->spawnBoss) {
        s->ActivateSpawner();
        continue;
      }
      const int group = std::max(1, (left + groupSpawners - 1) / std::max(groupSpawners, 1));
      for (auto* list : {&pools.forestAnimalList, &pools.humanEnemiesList}) {
        for (auto& record : *list) record.minToSpawn = record.maxToSpawn = group;
      }
      s->horizontalSpawnDistance *= std::sqrt(std::max(1.0f, static_cast<float>(group) / 2.5f));
      s->ActivateSpawner();
      left -= static_cast<int>(s->myDinos.size());
      --groupSpawners;
    }
  }

  // The sea's own spawners, then copies of them (taken in turn) spread evenly over the sea's disc,
  // each as high above the floor under it as its original, until about that many animals live.
  void AddGroups(const std::vector<wildlife::ProximityEnemySpawner*>& spawners, int live) {
    auto& pools = game->Manager()->pools;
    for (auto* list : {&pools.forestAnimalList, &pools.humanEnemiesList}) {
      for (auto& record : *list) record.amountToPool = live;
    }
    for (auto* s : spawners) s->ActivateSpawner();
    auto& physics = Physics();
    auto floorUnder = [&](const glm::vec3& at, int mask, float& y) {
      platform::RaycastHit hit;
      if (!physics.Raycast(glm::vec3(at.x, 60.0f, at.z), glm::vec3(0.0f, -1.0f, 0.0f), hit, 400.0f,
                           static_cast<platform::LayerMask>(mask)))
        return false;
      y = hit.point.y;
      return true;
    };
    struct Source {
      wildlife::ProximityEnemySpawner* spawner;
      float aboveFloor;
    };
    std::vector<Source> sources;
    float seaRadius = 0.0f;
    for (auto* s : spawners) {
      const glm::vec3 at = s->transform.Position();
      float floor = 0.0f;
      if (s->spawnBoss || !floorUnder(at, s->rayLayerMask, floor)) continue;
      sources.push_back(Source{s, at.y - floor});
      seaRadius = std::max(seaRadius, glm::length(glm::vec2(at.x, at.z)));
    }
    // A Halton sequence (bases 2 and 3) covers the disc evenly however many points are taken.
    auto halton = [](int i, int base) {
      float f = 1.0f;
      float r = 0.0f;
      for (; i > 0; i /= base) {
        f /= static_cast<float>(base);
        r += f * static_cast<float>(i % base);
      }
      return r;
    };
    int copies = 0;
    for (int i = 1; i < 20000 && !sources.empty() && LiveAnimals() < live; ++i) {
      const Source& source = sources[static_cast<size_t>(i) % sources.size()];
      const float radius = seaRadius * std::sqrt(halton(i, 2));
      const float turn = 6.2831853f * halton(i, 3);
      glm::vec3 place(radius * std::cos(turn), 0.0f, radius * std::sin(turn));
      float floor = 0.0f;
      // Not on an island or in the shallows.
      if (!floorUnder(place, source.spawner->rayLayerMask, floor) || floor > -8.0f) continue;
      place.y = std::min(floor + source.aboveFloor, -3.0f);
      platform::GameObject& o = scene.CreateObject("bench spawner " + std::to_string(++copies));
      o.transform.SetPosition(place);
      auto& copy = o.AddComponent<wildlife::ProximityEnemySpawner>();
      copy.mySpawnType = source.spawner->mySpawnType;
      copy.spawnableAnimalIndexes = source.spawner->spawnableAnimalIndexes;
      copy.horizontalSpawnDistance = source.spawner->horizontalSpawnDistance;
      copy.rayLayerMask = source.spawner->rayLayerMask;
      copy.rayLength = source.spawner->rayLength;
      // The animals only: prey sources stay the default sea's own.
      copy.spawnEgg = copy.spawnFishSchool = copy.spawnKrill = false;
      copy.ActivateSpawner();
      Frame();  // the new group's bodies join the world before the next is counted
    }
  }

  int LiveAnimals() {
    int n = 0;
    scene.ForEachObject([&](platform::GameObject& o) {
      if (o.ActiveInHierarchy() && o.GetComponent<wildlife::EnemyBehaviorController>()) ++n;
    });
    return n;
  }
  platform::PhysicsWorld& Physics() { return *scene.GetSystem<platform::PhysicsWorld>(); }
};

// Building a sea of a thousand animals takes seconds: one is kept between the runs of a benchmark.
// A benchmark's first argument is the number of live animals, its second the crowd.
BusySea& SeaOf(const benchmark::State& state) {
  static std::unique_ptr<BusySea> sea;
  static std::pair<int64_t, int64_t> built{-1, -1};
  const std::pair<int64_t, int64_t> wanted{state.range(0), state.range(1)};
  if (!sea || built != wanted) {
    sea.reset();
    sea = std::make_unique<BusySea>(static_cast<int>(wanted.first), static_cast<Crowd>(wanted.second));
    built = wanted;
  }
  return *sea;
}

void PerStep(benchmark::State& state, const char* name, uint64_t allocs, int64_t steps) {
  state.counters[name] = static_cast<double>(allocs) / static_cast<double>(std::max<int64_t>(steps, 1));
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// The game's whole fixed step: a frame of exactly one physics step, with its pending starts,
// every FixedUpdate, the physics world's step and its events, and the rest of that frame
// (Updates, delayed calls, animation, LateUpdates).
void BM_DefaultSeaPhysicsStep(benchmark::State& state) {
  BusySea& sea = SeaOf(state);
  const uint64_t before = bench::AllocationCount();
  int64_t steps = 0;
  bench::TraceAllocations(true);
  for (auto _ : state) {
    sea.scene.RunFixedSteps(1);
    ++steps;
  }
  bench::TraceAllocations(false);
  PerStep(state, "allocs/step", bench::AllocationCount() - before, steps);
  state.counters["live animals"] = static_cast<double>(sea.LiveAnimals());
  const platform::PhysicsWorldProbe probe(sea.Physics());
  state.counters["bodies"] = static_cast<double>(probe.BodyCount());
  state.counters["colliders"] = static_cast<double>(probe.ColliderCount());
  state.counters["trigger pairs"] = static_cast<double>(probe.TriggerPairCount());
}

// The physics world's step alone, inside the same fixed steps: the Bullet step, syncing
// transforms both ways, our trigger and contact tests and their events (with the game's
// handlers). The time of the FixedUpdates and of the rest of the frame is left out.
void BM_DefaultSeaPhysicsWorldStep(benchmark::State& state) {
  BusySea& sea = SeaOf(state);
  const uint64_t before = bench::AllocationCount();
  int64_t steps = 0;
  for (auto _ : state) {
    sea.clock.total = {};
    sea.clock.on = true;
    sea.scene.RunFixedSteps(1);
    sea.clock.on = false;
    state.SetIterationTime(std::chrono::duration<double>(sea.clock.total).count());
    ++steps;
  }
  PerStep(state, "allocs/step", bench::AllocationCount() - before, steps);
  state.counters["trigger pairs"] =
      static_cast<double>(platform::PhysicsWorldProbe(sea.Physics()).TriggerPairCount());
}

// The floor: the same bodies and shapes in plain Bullet, stepped by the same step length. With
// a third argument of 1, the terrain is the game's own height field. One copy of the sea is one
// moment of it: the sea plays on between samples, 50 of its steps for 50 of the bare world's,
// and is copied again, so that the floor is measured over the states the game's step goes through.
void BM_BareBulletStep(benchmark::State& state) {
  BusySea& sea = SeaOf(state);
  const float dt = sea.scene.time.fixedDeltaTime;
  const bool ourTerrain = state.range(2) == 1;
  constexpr int kSample = 50;
  auto copy = [&] {
    auto bare = std::make_unique<bench::BareBulletWorld>(sea.Physics(), false, ourTerrain);
    for (int i = 0; i < 10; ++i) bare->Step(dt);
    return bare;
  };
  std::unique_ptr<bench::BareBulletWorld> bare = copy();
  int64_t steps = 0;
  double objects = 0;
  double manifolds = 0;
  int samples = 0;
  for (auto _ : state) {
    bare->Step(dt);
    if (++steps % kSample == 0) {
      state.PauseTiming();
      objects += bare->ObjectCount();
      manifolds += bare->ContactManifolds();
      ++samples;
      bare.reset();  // it holds the game's shapes: gone before the game may free any
      sea.scene.RunFixedSteps(kSample);
      bare = copy();
      state.ResumeTiming();
    }
  }
  if (samples == 0) {
    objects = bare->ObjectCount();
    manifolds = bare->ContactManifolds();
    samples = 1;
  }
  state.counters["objects"] = objects / samples;
  state.counters["manifolds"] = manifolds / samples;
}

// The ratio's two sides timed in turn on one sea: 50 of the game's physics world steps, then a bare
// world copied from the sea as it stands for 50 steps of its own, again and again. Both sides see
// the same stretch of play, and each pair of samples gives a ratio; the counters are the medians
// over the pairs, so a stall of the shared machine moves one pair rather than the figure. The sea
// is one of its own, built afresh, so every run measures the same stretch of play whatever ran
// before it.
void BM_PhysicsStepInTurn(benchmark::State& state) {
  auto ownSea =
      std::make_unique<BusySea>(static_cast<int>(state.range(0)), static_cast<Crowd>(state.range(1)));
  BusySea& sea = *ownSea;
  const float dt = sea.scene.time.fixedDeltaTime;
  constexpr int kSample = 50;
  std::vector<double> game;
  std::vector<double> bare;
  std::vector<double> ratio;
  for (auto _ : state) {
    // Each side is warmed by ten steps of its own before it is timed, as the bare world is.
    sea.scene.RunFixedSteps(10);
    sea.clock.total = {};
    sea.clock.on = true;
    sea.scene.RunFixedSteps(kSample);
    sea.clock.on = false;
    const double g = std::chrono::duration<double>(sea.clock.total).count() / kSample;
    double b = 0.0;
    {
      // It holds the game's shapes: gone before the game steps again and may free any.
      bench::BareBulletWorld world(sea.Physics(), false);
      for (int i = 0; i < 10; ++i) world.Step(dt);
      const Clock::time_point start = Clock::now();
      for (int i = 0; i < kSample; ++i) world.Step(dt);
      b = std::chrono::duration<double>(Clock::now() - start).count() / kSample;
    }
    state.SetIterationTime((g + b) * kSample);
    game.push_back(g);
    bare.push_back(b);
    ratio.push_back(b > 0.0 ? g / b : 0.0);
  }
  state.counters["game us/step"] = Median(game) * 1e6;
  state.counters["bare us/step"] = Median(bare) * 1e6;
  state.counters["ratio"] = Median(ratio);
  state.counters["pairs"] = static_cast<double>(ratio.size());
}

// A whole frame at 60 frames a second (a physics step most frames), the autopilot playing.
void BM_DefaultSeaFrame(benchmark::State& state) {
  BusySea& sea = SeaOf(state);
  const int64_t stepsBefore = sea.scene.time.fixedStepCount;
  const uint64_t before = bench::AllocationCount();
  int64_t frames = 0;
  bench::TraceAllocations(true);
  for (auto _ : state) {
    sea.Frame();
    ++frames;
  }
  bench::TraceAllocations(false);
  const uint64_t allocs = bench::AllocationCount() - before;
  PerStep(state, "allocs/frame", allocs, frames);
  PerStep(state, "allocs/step", allocs, sea.scene.time.fixedStepCount - stepsBefore);
  state.counters["live animals"] = static_cast<double>(sea.LiveAnimals());
}

// The growth from one crowd to the next and the next, each on a sea of its own built afresh: 50
// frames of the smallest, then 50 of the middle one, then 50 of the largest, twelve times over,
// with the medians over the rounds. All seas play the same ten seconds on every run, and the three
// parts of a round meet the same load on a shared machine, which moves a single crowd's figure by
// a third from one run to the next. Besides the growth from the smallest to the largest, each
// round gives what one more animal costs a frame from the smallest crowd to the middle one and from
// the middle one to the largest: a cost that grows linearly adds the same for each.
void BM_FrameGrowthInTurn(benchmark::State& state) {
  constexpr int kChunk = 50;
  BusySea small(static_cast<int>(state.range(0)), Crowd::kMoreGroups);
  BusySea middle(static_cast<int>(state.range(1)), Crowd::kMoreGroups);
  BusySea large(static_cast<int>(state.range(2)), Crowd::kMoreGroups);
  auto chunk = [&](BusySea& sea) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kChunk; ++i) sea.Frame();
    return std::chrono::duration<double>(Clock::now() - start).count() / kChunk;
  };
  std::vector<double> smallFrames;
  std::vector<double> middleFrames;
  std::vector<double> largeFrames;
  std::vector<double> growth;
  std::vector<double> lowerAdded;  // a frame's cost of one more animal, smallest to middle
  std::vector<double> upperAdded;  // and middle to largest
  std::vector<double> addedRatio;
  for (auto _ : state) {
    const double a = chunk(small);
    const double m = chunk(middle);
    const double z = chunk(large);
    state.SetIterationTime((a + m + z) * kChunk);
    const double na = static_cast<double>(small.LiveAnimals());
    const double nm = static_cast<double>(middle.LiveAnimals());
    const double nz = static_cast<double>(large.LiveAnimals());
    smallFrames.push_back(a);
    middleFrames.push_back(m);
    largeFrames.push_back(z);
    growth.push_back(a > 0.0 ? z / a : 0.0);
    const double lower = nm > na ? (m - a) / (nm - na) : 0.0;
    const double upper = nz > nm ? (z - m) / (nz - nm) : 0.0;
    lowerAdded.push_back(lower);
    upperAdded.push_back(upper);
    addedRatio.push_back(lower > 0.0 ? upper / lower : 0.0);
  }
  state.counters["small us/frame"] = Median(smallFrames) * 1e6;
  state.counters["middle us/frame"] = Median(middleFrames) * 1e6;
  state.counters["large us/frame"] = Median(largeFrames) * 1e6;
  state.counters["growth"] = Median(growth);
  state.counters["lower us/animal"] = Median(lowerAdded) * 1e6;
  state.counters["upper us/animal"] = Median(upperAdded) * 1e6;
  state.counters["upper/lower"] = Median(addedRatio);
  state.counters["small live"] = static_cast<double>(small.LiveAnimals());
  state.counters["middle live"] = static_cast<double>(middle.LiveAnimals());
  state.counters["large live"] = static_cast<double>(large.LiveAnimals());
}
BENCHMARK(BM_FrameGrowthInTurn)
    ->Args({150, 500, 1000})
    ->Iterations(12)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Each crowd is built once and measured by every benchmark in turn. 0 is the default sea's own;
// the names end in the live animals and the crowd (0 more groups, 1 bigger groups).
const bool kCrowdsRegistered = [] {
  const std::pair<int, Crowd> crowds[] = {{0, Crowd::kMoreGroups},     {150, Crowd::kMoreGroups},
                                          {500, Crowd::kMoreGroups},   {1000, Crowd::kMoreGroups},
                                          {50, Crowd::kBiggerGroups},  {150, Crowd::kBiggerGroups},
                                          {500, Crowd::kBiggerGroups}, {1000, Crowd::kBiggerGroups}};
  for (const auto& [live, crowd] : crowds) {
    const std::vector<int64_t> args{live, static_cast<int64_t>(crowd)};
    benchmark::RegisterBenchmark("BM_DefaultSeaPhysicsStep", BM_DefaultSeaPhysicsStep)
        ->Args(args)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_DefaultSeaPhysicsWorldStep", BM_DefaultSeaPhysicsWorldStep)
        ->Args(args)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_BareBulletStep", BM_BareBulletStep)
        ->Args({live, static_cast<int64_t>(crowd), 0})
        ->Unit(benchmark::kMicrosecond);
    if (live == 0) {
      benchmark::RegisterBenchmark("BM_BareBulletStep", BM_BareBulletStep)
          ->Args({live, static_cast<int64_t>(crowd), 1})
          ->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark("BM_PhysicsStepInTurn", BM_PhysicsStepInTurn)
          ->Args(args)
          ->Iterations(60)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_DefaultSeaFrame", BM_DefaultSeaFrame)
        ->Args(args)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

// Allocations over a fixed stretch of play, the same frames on every run (the timed benchmarks
// above count over however many frames their timing asks for): a sea of its own, settled for
// longer so that more of its pools have reached their working size, then 20 s of play counted.
// Not part of scripts/bench (it takes minutes); run it with --benchmark_filter=BM_SteadySea.
void BM_SteadySeaAllocations(benchmark::State& state) {
  constexpr int kSettleFrames = 600;
  constexpr int kCountedFrames = 1200;
  for (auto _ : state) {
    auto sea =
        std::make_unique<BusySea>(static_cast<int>(state.range(0)), static_cast<Crowd>(state.range(1)));
    for (int i = 0; i < kSettleFrames; ++i) sea->Frame();
    const int64_t stepsBefore = sea->scene.time.fixedStepCount;
    const uint64_t before = bench::AllocationCount();
    bench::TraceAllocations(true);
    for (int i = 0; i < kCountedFrames; ++i) sea->Frame();
    bench::TraceAllocations(false);
    const uint64_t allocs = bench::AllocationCount() - before;
    PerStep(state, "allocs/frame", allocs, kCountedFrames);
    PerStep(state, "allocs/step", allocs, sea->scene.time.fixedStepCount - stepsBefore);
    state.counters["live animals"] = static_cast<double>(sea->LiveAnimals());
  }
}
BENCHMARK(BM_SteadySeaAllocations)
    ->Args({0, 0})
    ->Args({150, 0})
    ->Args({1000, 0})
    ->Args({50, 1})
    ->Args({150, 1})
    ->Args({500, 1})
    ->Args({1000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The default sea as a game starts, the autopilot playing, as fast as one core runs it: its
// rate is simulated seconds per wall second.
void BM_DefaultSeaHeadlessAutopilot(benchmark::State& state) {
  platform::MemoryPreferences prefs;
  platform::Scene scene{1};
  scene::GameScene game(scene, prefs, TW_DATA_DIR, true);
  app::Autopilot pilot{1};
  for (int i = 0; i < 60; ++i) {
    pilot.BeforeFrame(scene);
    scene.Frame(kFrame);
  }
  int64_t frames = 0;
  for (auto _ : state) {
    pilot.BeforeFrame(scene);
    scene.Frame(kFrame);
    ++frames;
  }
  state.counters["sim s/wall s"] =
      benchmark::Counter(static_cast<double>(frames) * kFrame, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DefaultSeaHeadlessAutopilot)->MinTime(10.0)->Unit(benchmark::kMicrosecond);

// Loading the default sea from its data and running its first frame.
void BM_DefaultSeaLoadToFirstFrame(benchmark::State& state) {
  struct Loaded {
    platform::MemoryPreferences prefs;
    platform::Scene scene{1};
    std::unique_ptr<scene::GameScene> game;
  };
  for (auto _ : state) {
    auto loaded = std::make_unique<Loaded>();
    loaded->game = std::make_unique<scene::GameScene>(loaded->scene, loaded->prefs, TW_DATA_DIR, true);
    loaded->scene.Frame(kFrame);
    state.PauseTiming();
    loaded.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DefaultSeaLoadToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tw
