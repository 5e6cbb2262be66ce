// A sea of idle wild animals: wandering, turning and the positioning step (ground probe and
// obstacle probe every 0.1 s), each with a perimeter trigger, over a flat sea floor.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "alloc_counter.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/scene.h"
#include "wildlife/enemy_aggressive_script.h"
#include "wildlife/enemy_behavior_controller.h"
#include "wildlife/enemy_evasive_behavior.h"
#include "wildlife/enemy_idle_behavior.h"
#include "wildlife/perimeter_detection_script.h"

namespace tw::wildlife {
namespace {

struct WildSea {
  explicit WildSea(int animals) : world(scene.AddSystem<platform::PhysicsWorld>(scene)) {
    // Without gravity the animals keep their depth unless their own behaviour moves them.
    world.SetGravity(glm::vec3(0.0f));
    platform::GameObject& floor = scene.CreateObject("Floor");
    floor.tag = "Ground";
    floor.AddComponent<platform::BoxCollider>().size = glm::vec3(400, 1, 400);
    floor.transform.SetPosition(glm::vec3(0, -12, 0));
    for (int i = 0; i < animals; ++i) {
      // Created inactive and switched on only at the end of the loop body, so the components are
      // all added and set before the object runs.
      platform::GameObject& o = scene.CreateObject("Animal" + std::to_string(i), nullptr, false);
      o.tag = "Enemy";
      // Rows of 20 along x, 15 m apart: animal 23 is fourth in the second row, at x = -105, z =
      // -135.
      o.transform.SetPosition(glm::vec3(static_cast<float>(i % 20) * 15.0f - 150.0f, -10.0f,
                                        static_cast<float>(i / 20) * 15.0f - 150.0f));
      o.AddComponent<platform::SphereCollider>().radius = 0.6f;
      o.AddComponent<platform::Rigidbody>();
      auto& c = o.AddComponent<EnemyBehaviorController>();
      c.myEnemyType =
          i % 2 ? EnemyBehaviorController::EnemyType::fish : EnemyBehaviorController::EnemyType::forestAnimal;
      c.enemyIndex = 10 + i % 5;
      c.animationClips = {{"Idle", 1.0f, true}, {"Swim", 1.0f, true}};
      auto& idle = o.AddComponent<EnemyIdleBehavior>();
      idle.idleAnimationNames = {"Idle"};
      idle.walkAnimationName = idle.runAnimationName = "Swim";
      // The evasive and aggressive behaviours are present but switched off, which leaves the idle
      // one in charge.
      o.AddComponent<EnemyEvasiveBehavior>().SetEnabled(false);
      auto& fight = o.AddComponent<EnemyAggressiveScript>();
      fight.SetEnabled(false);
      fight.maxHealth = 60;
      platform::GameObject& p = scene.CreateObject("Perimeter", &o.transform);
      auto& t = p.AddComponent<platform::SphereCollider>();
      // Less than the 15 m spacing: a neighbour's 0.6 m body begins 14.4 m away, so at the start
      // no perimeter touches another animal's body, though the perimeters overlap each other.
      t.radius = 12.0f;
      t.isTrigger = true;
      p.AddComponent<PerimeterDetectionScript>();
      o.SetActive(true);
    }
    // Start-up and the first second are spent here, before the benchmark takes its allocation
    // count.
    scene.RunSeconds(1.0f);
  }
  // Declared before world, which is initialised from it.
  platform::Scene scene{3};
  platform::PhysicsWorld& world;
};

void BM_WildAnimalsOneSecond(benchmark::State& state) {
  WildSea sea(static_cast<int>(state.range(0)));
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) sea.scene.RunSeconds(1.0f);
  state.counters["animals"] = static_cast<double>(state.range(0));
  // kAvgIterations divides the total by the iterations, and each iteration simulates one second,
  // so this reads as allocations per simulated second, not per second of wall time.
  state.counters["allocs/s"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WildAnimalsOneSecond)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tw::wildlife
