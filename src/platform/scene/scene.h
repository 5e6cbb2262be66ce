#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/random.h"
#include "platform/scene/component.h"
#include "platform/scene/frame_system.h"
#include "platform/scene/game_object.h"
#include "platform/time/routine_runner.h"
#include "platform/time/scheduler.h"
#include "platform/time/time.h"

namespace tw::platform {

// The scene: owns every object, runs the frame loop, the delayed calls and the routines.
//
// One frame: input → physics steps (each: pending Starts, FixedUpdates, the physics step and
// its events; at most maxStepsPerFrame, backlog dropped) → pending Starts → Updates → due
// delayed calls and routine steps → tweens → animation → after-animation hooks → LateUpdates →
// deferred destroys → render. Objects and components added during a pass join from the next.
class Scene {
 public:
  explicit Scene(uint64_t seed = 1);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  Time time;
  Random random;

  // Objects.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr, bool active = true);
  void Destroy(GameObject& object);  // deferred to the end of the frame, children included
  void Destroy(Component& component);
  GameObject* Find(
      std::string_view name) const;  // an active object by name (until its destroy is carried out)
  GameObject* FindWithTag(std::string_view tag) const;
  void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  size_t ObjectCount() const { return objectCount_; }
  template <class F>
  void ForEachObject(F&& f) const {
    for (const auto& o : objects_) {
      if (o) f(*o);
    }
  }

  // Layers 0..31 with names from scene data.
  void SetLayerName(int layer, std::string name);
  const std::string& LayerName(int layer) const;
  int NameToLayer(std::string_view name) const;  // -1 when unknown

  // Systems.
  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    // Systems may be added during a frame (a widget made in a callback): the loop walks by index.
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    systems_.push_back(std::move(s));
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    for (const auto& s : systems_) {
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    }
    return nullptr;
  }

  // The loop. realDelta is wall seconds since the last frame (capped, then scaled).
  void Frame(float realDelta);
  void RunFrames(int count, float realDelta = 1.0f / 60.0f);
  void RunSeconds(float gameSeconds, float realDelta = 1.0f / 60.0f);  // frames until game time advanced
  void RunFixedSteps(int count);  // frames that each run exactly one physics step

  Scheduler& Calls() { return scheduler_; }
  RoutineRunner& Routines() { return routines_; }
  // Game seconds "now": the physics step's time inside a step, the frame's otherwise.
  double Now() const { return time.inFixedStep ? time.fixedTime : time.frameTime; }
  bool IsTearingDown() const { return tearingDown_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  enum List { kFixed, kUpdate, kLate, kAfter, kListCount };

  void Register(Component& c, unsigned hooks);
  void RefreshActivity(GameObject& object);  // after an active flag or parent change
  void SetComponentActive(Component& c, bool active);
  void QueueStart(Component& c);
  void RunPendingStarts();
  void RunList(List list);
  void FlushDestroys();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& c);
  void Unlink(Component& c);

  void Advance(float realDelta, float scaledDelta, bool exactlyOneStep);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<size_t> freeObjectSlots_;
  size_t objectCount_ = 0;
  std::array<std::vector<Component*>, kListCount> lists_;
  std::array<size_t, kListCount> holes_{};
  std::vector<Component*> pendingStarts_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<std::unique_ptr<FrameSystem>> systems_;
  std::array<std::string, 32> layerNames_;
  Scheduler scheduler_;
  RoutineRunner routines_;
  double accumulator_ = 0.0;
  bool tearingDown_ = false;
};

}  // namespace tw::platform
