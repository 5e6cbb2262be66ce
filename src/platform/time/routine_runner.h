#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace tw::platform {

class Component;

// Runs the timed routines of a scene. A routine's first step runs when it starts; after that it
// resumes at most once per frame, on the first frame whose game time reaches its wait.
class RoutineRunner {
 public:
  RoutineRunner() = default;
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;
  ~RoutineRunner();

  void Start(Component& owner, std::string_view name, Routine routine, double now, int64_t frame);
  void Stop(const Component& owner, std::string_view name);
  void StopAll(const Component& owner);
  bool IsRunning(const Component& owner, std::string_view name) const;
  size_t Count() const;
  void Clear();  // destroys every routine without running it

  void Step(double now, int64_t frame);

 private:
  struct Slot {
    const Component* owner;
    Ref<Component> ref;
    std::string name;
    Routine::Handle handle;
    double resumeAt = 0.0;
    int64_t lastFrame = 0;  // frame of its last step
    bool waitFrame = false;
    bool stopped = false;
    bool running = false;
  };
  // Runs one step of slot i; returns false once the routine has ended.
  void Resume(size_t i, double now, int64_t frame);
  void Finish(Slot& s);
  void Compact();

  std::vector<Slot> slots_;
  int depth_ = 0;  // nested resumes (a routine starting another)
};

}  // namespace tw::platform
