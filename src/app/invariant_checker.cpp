/*
 * Tests the state of a running scene after a physics step and keeps the first broken rule as a
 * message with its step and time. PhysicsStep runs the stateless checks through Check, then
 * CheckDeath, which needs a memory of earlier steps. A check answers with an empty string when all
 * is well, and the first non-empty answer ends the search. Checks that need the sim manager pass
 * when the scene has none.
 */
#include "app/invariant_checker.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <unordered_set>

#include "core/save_slots.h"
#include "core/sim_manager.h"
#include "core/vitals.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene.h"
#include "player/player_controller.h"
#include "progression/attributes.h"
#include "progression/experience.h"
#include "wildlife/dinosaurs.h"
#include "wildlife/pools.h"
#include "wildlife/targeting.h"
#include "world/sea_floor.h"

namespace tw::app {
namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const glm::quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

std::string Vec(const glm::vec3& v) {
  std::ostringstream s;
  s << '(' << v.x << ", " << v.y << ", " << v.z << ')';
  return s.str();
}

// The manager is a global, so it counts only when it belongs to the scene being checked; otherwise
// the caller gets null and skips its check.
core::SimManager* ManagerOf(const platform::Scene& scene) {
  core::SimManager* sim = core::SimManager::instance;
  return sim && &sim->scene == &scene ? sim : nullptr;
}

}  // namespace

InvariantChecker& InvariantChecker::Install(platform::Scene& scene) {
  if (auto* existing = scene.GetSystem<InvariantChecker>()) return *existing;
  return scene.AddSystem<InvariantChecker>(scene);
}

// After the first break this returns at once, so the kept failure is never overwritten and
// onFailure is called at most once. CheckDeath is left out on a step that already broke another
// rule.
void InvariantChecker::PhysicsStep(float /*stepLength*/) {
  if (Failed()) return;
  std::string broken = Check();
  if (broken.empty()) broken = CheckDeath();
  if (broken.empty()) return;
  failure_ = std::move(broken);
  failedStep_ = scene_.time.fixedStepCount + 1;  // counted once the step is over
  failedTime_ = scene_.time.fixedTime;
  if (onFailure) onFailure(failure_, failedStep_, failedTime_);
}

std::string InvariantChecker::Check() const {
  if (scene_.ObjectCount() > maxObjects) {
    return "too many objects: " + std::to_string(scene_.ObjectCount()) + " (at most " +
           std::to_string(maxObjects) + ")";
  }
  // Transforms come first, so a NaN position is reported as such before later checks compute with
  // it.
  for (auto check : {&InvariantChecker::CheckTransforms, &InvariantChecker::CheckPools,
                     &InvariantChecker::CheckVitals, &InvariantChecker::CheckPlayer}) {
    std::string broken = (this->*check)();
    if (!broken.empty()) return broken;
  }
  return {};
}

std::string InvariantChecker::CheckTransforms() const {
  std::string broken;
  scene_.ForEachObject([&broken](platform::GameObject& o) {
    // The visitor cannot return a result, so once a message is set it skips the remaining objects
    // and the first break stays.
    if (!broken.empty()) return;
    const platform::Transform& t = o.transform;
    if (!Finite(t.LocalPosition()) || !Finite(t.LocalRotation()) || !Finite(t.LocalScale())) {
      broken = "object '" + o.name + "' has a non-finite transform: position " + Vec(t.LocalPosition());
      return;
    }
    if (const auto* rb = o.GetComponent<platform::Rigidbody>()) {
      if (!Finite(rb->velocity) || !Finite(rb->angularVelocity))
        broken = "object '" + o.name + "' has a non-finite velocity " + Vec(rb->velocity);
    }
  });
  return broken;
}

// Works in two passes. The first gathers the pooled animals from both lists, and the second walks
// the animals out and looks each up in that set, so the set must be complete before the second
// pass starts. References are tested for null before the object's name or state is read.
std::string InvariantChecker::CheckPools() const {
  const core::SimManager* sim = ManagerOf(scene_);
  if (!sim) return {};
  const wildlife::Pools& pools = sim->pools;
  std::unordered_set<const platform::GameObject*> pooled;
  for (const auto* list : {&pools.forestAnimalList, &pools.humanEnemiesList}) {
    for (const wildlife::Dinosaurs& r : *list) {
      for (const auto& ref : r.pooledDinos) {
        const platform::GameObject* o = ref.Get();
        if (!o) return "pool '" + r.dinoPrefab + "' holds a destroyed animal";
        if (!pooled.insert(o).second) return "animal '" + o->name + "' is pooled twice";
        if (o->ActiveSelf()) return "animal '" + o->name + "' is in its pool and out in the sea";
      }
    }
  }
  std::unordered_set<const platform::GameObject*> out;
  for (const auto& ref : pools.allEnemiesList) {
    const platform::GameObject* o = ref.Get();
    if (!o) return "the list of animals out holds a destroyed animal";
    if (!out.insert(o).second) return "animal '" + o->name + "' is listed out twice";
    if (pooled.count(o)) return "animal '" + o->name + "' is out and in its pool at once";
  }
  return {};
}

std::string InvariantChecker::CheckVitals() const {
  const core::SimManager* sim = ManagerOf(scene_);
  if (!sim) return {};
  const core::Vitals& v = sim->vitals;
  // Life steal and the instant heal may lift health past full until regeneration caps it.
  const player::PlayerController* p = sim->curPlayer.Get();
  const bool overheal = (p && p->Combat().lifeStealActive) || sim->attributes.skillLevel3 >= 3;
  // A large finite top instead of no top, so an infinite health value still fails.
  const float healthTop = overheal ? 1e6f : 1.0f;
  const struct {
    const char* name;
    float value;
    float top;
  } meters[] = {{"health", v.healthAmount, healthTop},
                {"hunger", v.hungerAmount, 1.0f},
                {"thirst", v.thirstAmount, 1.0f},
                {"energy", v.energyAmount, 1.0f},
                {"oxygen", v.oxygenAmount, 1.0f}};
  for (const auto& m : meters) {
    // Written as a negated range test because NaN compares false with everything and so fails
    // here; testing for below or above the range would let it through.
    if (!(m.value >= 0.0f && m.value <= m.top))
      return std::string(m.name) + " is outside its range: " + std::to_string(m.value);
  }
  // With overheal the points are compared with themselves, which lifts the upper bound. At a
  // maximum of 100, 130 points pass with overheal and fail without it.
  const int pointsTop = overheal ? v.curHealth : v.maxHealth;
  if (v.maxHealth <= 0 || v.curHealth < 0 || v.curHealth > pointsTop) {
    return "health points outside 0.." + std::to_string(v.maxHealth) + ": " + std::to_string(v.curHealth);
  }
  const progression::Experience& e = sim->experience;
  if (e.curLevel < 1 || e.curLevel > progression::Experience::kMaxLevel)
    return "level outside 1..100: " + std::to_string(e.curLevel);
  if (e.curExperience < 0) return "negative experience: " + std::to_string(e.curExperience);
  return {};
}

// Times how long the player has been out of health while still marked alive and with no ResetGame
// pending. When any of these conditions ends, the timer goes back to -1, meaning not running. With
// the default grace of 3 seconds, a player who runs out at 10.0 still passes at 12.9 and fails at
// 13.0.
std::string InvariantChecker::CheckDeath() {
  core::SimManager* sim = ManagerOf(scene_);
  const player::PlayerController* p = sim ? sim->curPlayer.Get() : nullptr;
  if (!p || sim->vitals.curHealth > 0 || !p->Locomotion().isAlive || sim->IsInvoking("ResetGame")) {
    outOfHealthSince_ = -1.0;
    return {};
  }
  const double now = scene_.time.fixedTime;
  if (outOfHealthSince_ < 0.0) outOfHealthSince_ = now;
  if (now - outOfHealthSince_ < deathGrace) return {};
  return "the player has had no health for " + std::to_string(now - outOfHealthSince_) +
         " s and is neither dead nor respawning";
}

std::string InvariantChecker::CheckPlayer() const {
  core::SimManager* sim = ManagerOf(scene_);
  if (!sim) return {};
  const player::PlayerController* p = sim->curPlayer.Get();
  if (!p) return {};
  const glm::vec3 at = p->transform.Position();
  // The floor as bodies meet it: the height field's triangles, which on a steep slope lie up to
  // a metre off the smooth height between grid points.
  float ground = -1e9f;
  glm::vec3 hit;
  // If the ray misses, the smooth height of the SeaFloor object stands in. With neither, ground
  // keeps its very low start value and the floor test passes.
  if (sim->GroundRay({at.x, 1000.0f, at.z}, 2000.0f, sim->saves.newMask, hit)) {
    ground = hit.y;
  } else if (const platform::GameObject* o = scene_.Find("SeaFloor")) {
    if (const auto* floor = o->GetComponent<world::SeaFloor>()) ground = floor->HeightAt(at.x, at.z);
  }
  // With the default tolerance of 0.5 and a floor at -20, a player at -20.4 passes and one at
  // -20.6 fails.
  if (at.y < ground - floorTolerance) {
    return "the player is under the sea floor at " + Vec(at) + " (floor at " + std::to_string(ground) + ")";
  }
  // A target handed back to its pool is a stale one: it waits inactive to be reused elsewhere.
  const struct {
    const char* name;
    const platform::GameObject* object;
  } targets[] = {{"the player's lock-on target", p->Combat().curTarget.Get()},
                 {"the fought target", sim->targeting.curTarget.Get()},
                 {"the food in reach", p->Feeding().curObjectToEat.Get()}};
  for (const auto& t : targets) {
    // Having no target is normal, so null entries are skipped.
    if (t.object && sim->pools.IsPooled(t.object))
      return std::string(t.name) + " '" + t.object->name + "' is back in its pool";
  }
  return {};
}

}  // namespace tw::app
