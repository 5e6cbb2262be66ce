// The physics step of a busy sea floor: 200 animals swimming over a terrain, each with a solid
// capsule and a sensing trigger, among 400 static flora triggers.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_probe.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain_collider.h"
#include "platform/scene/scene.h"

namespace tw::platform {
namespace {

// Builds a seeded scene with a sine-wave terrain, still flora triggers and force-driven swimmers,
// then times one fixed step of it per benchmark iteration. Placement, terrain samples and swim
// targets share one height function, so everything sits relative to the same floor. The scene's
// single random generator supplies both the layout and the later targets, so an added or reordered
// draw changes the whole run.
constexpr float kExtent = 200.0f;  // metres of terrain on a side

float GroundHeight(float x, float z) { return 2.0f * std::sin(x * 0.07f) * std::cos(z * 0.05f); }

// Swims towards a random point near the floor, then picks another.
class Swimmer : public Component {
 public:
  // FixedUpdate uses this pointer unchecked, so the object needs its Rigidbody before Swimmer
  // starts.
  void Start() override { body_ = gameObject.GetComponent<Rigidbody>(); }
  void FixedUpdate() override {
    const glm::vec3 p = transform.Position();
    // The zero vector stands for "no target yet". Past this test an old target is at least 2 m
    // away, so the normalize below has a real length to divide by.
    if (glm::length(target_ - p) < 2.0f || target_ == glm::vec3(0.0f)) {
      const float x = scene.random.Range(5.0f, kExtent - 5.0f);
      const float z = scene.random.Range(5.0f, kExtent - 5.0f);
      target_ = {x, GroundHeight(x, z) + scene.random.Range(1.0f, 4.0f), z};
    }
    const glm::vec3 d = glm::normalize(target_ - p);
    body_->AddForce(d * 20.0f, ForceMode::Acceleration);
  }
  void OnTriggerEnter(Collider& /*other*/) override { ++sensed; }
  void OnTriggerExit(Collider& /*other*/) override { --sensed; }
  int sensed = 0;

 private:
  Rigidbody* body_ = nullptr;
  glm::vec3 target_{0.0f};
};

struct SeaFloor {
  SeaFloor() : world(scene.AddSystem<PhysicsWorld>(scene)) {
    GameObject& ground = scene.CreateObject("terrain");
    const int n = 101;
    // 101 samples span 100 cells, so a cell is 200 / 100 = 2 m.
    const float cell = kExtent / static_cast<float>(n - 1);
    std::vector<float> heights(static_cast<size_t>(n * n));
    for (int r = 0; r < n; ++r) {
      for (int c = 0; c < n; ++c) {
        // Row-major, with rows along z and columns along x: r = 1, c = 2 lands at index 103 and
        // samples x = 4, z = 2.
        heights[static_cast<size_t>(r * n + c)] =
            GroundHeight(static_cast<float>(c) * cell, static_cast<float>(r) * cell);
      }
    }
    ground.AddComponent<TerrainCollider>().SetHeights(n, n, std::move(heights), cell, cell);
    for (int i = 0; i < 400; ++i) {
      const float x = scene.random.Range(0.0f, kExtent);
      const float z = scene.random.Range(0.0f, kExtent);
      GameObject& plant = scene.CreateObject("flora");
      plant.transform.SetPosition({x, GroundHeight(x, z) + 1.0f, z});
      auto& s = plant.AddComponent<SphereCollider>();
      s.radius = 1.5f;
      s.isTrigger = true;
    }
    for (int i = 0; i < 200; ++i) {
      const float x = scene.random.Range(5.0f, kExtent - 5.0f);
      const float z = scene.random.Range(5.0f, kExtent - 5.0f);
      GameObject& animal = scene.CreateObject("animal");
      animal.transform.SetPosition({x, GroundHeight(x, z) + 3.0f, z});
      auto& rb = animal.AddComponent<Rigidbody>();
      rb.useGravity = false;
      rb.drag = 1.0f;
      // Leaves only the turn about the vertical axis free.
      rb.constraints = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
      auto& capsule = animal.AddComponent<CapsuleCollider>();
      capsule.direction = 2;
      capsule.radius = 0.5f;
      capsule.height = 2.0f;
      GameObject& sense = scene.CreateObject("sense", &animal.transform);
      auto& s = sense.AddComponent<SphereCollider>();
      s.radius = 3.0f;
      s.isTrigger = true;
      animal.AddComponent<Swimmer>();
    }
  }
  // Must stay declared before world, whose initializer calls into it.
  Scene scene{7};
  PhysicsWorld& world;
};

void BM_PhysicsStepSeaFloor(benchmark::State& state) {
  auto sea = std::make_unique<SeaFloor>();
  sea->scene.RunFixedSteps(500);  // warm: pairs, manifolds and our buffers at their working size
  // Read after the warm-up, so building the scene and growing its buffers stay out of the count.
  const uint64_t before = bench::AllocationCount();
  int64_t steps = 0;
  for (auto _ : state) {
    sea->scene.RunFixedSteps(1);
    ++steps;
  }
  // Taken before the counters and the probe below, whose own allocations would otherwise be
  // included.
  const uint64_t allocations = bench::AllocationCount() - before;
  // The floor of 1 avoids dividing by zero when no iteration ran.
  state.counters["allocs_per_step"] =
      static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(steps, 1));
  const PhysicsWorldProbe probe(sea->world);
  state.counters["trigger_pairs"] = static_cast<double>(probe.TriggerPairCount());
  state.counters["colliders"] = static_cast<double>(probe.ColliderCount());
}
BENCHMARK(BM_PhysicsStepSeaFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tw::platform
