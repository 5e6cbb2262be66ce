/*
 * Keeps a slot for each routine and drives its coroutine, first from Start and then from Step once
 * a frame. Resume runs one step and reads from the promise what the routine waits for next. A
 * routine may start or stop others, or stop itself, while it runs, so ended slots stay in place
 * until a Step finishes with no resume under way.
 */
#include "platform/time/routine_runner.h"

#include <algorithm>

#include "platform/scene/component.h"

namespace tw::platform {

RoutineRunner::~RoutineRunner() { Clear(); }

void RoutineRunner::Clear() {
  for (Slot& s : slots_) {
    if (s.handle && !s.running) s.handle.destroy();
    s.handle = {};
    s.stopped = true;
  }
  slots_.clear();
}

void RoutineRunner::Start(Component& owner, std::string_view name, Routine routine, double now,
                          int64_t frame) {
  Slot s;
  s.owner = &owner;
  s.ref = Ref<Component>(owner);
  s.name = std::string(name);
  s.handle = routine.Release();
  slots_.push_back(std::move(s));
  Resume(slots_.size() - 1, now, frame);
}

// A coroutine must not be destroyed while it executes, so a running one is only marked here;
// Resume destroys it when control comes back.
void RoutineRunner::Finish(Slot& s) {
  s.stopped = true;
  if (s.handle && !s.running) {
    s.handle.destroy();
    s.handle = {};
  }
}

void RoutineRunner::Stop(const Component& owner, std::string_view name) {
  for (Slot& s : slots_) {
    if (!s.stopped && s.owner == &owner && s.name == name) Finish(s);
  }
}

void RoutineRunner::StopAll(const Component& owner) {
  for (Slot& s : slots_) {
    if (!s.stopped && s.owner == &owner) Finish(s);
  }
}

bool RoutineRunner::IsRunning(const Component& owner, std::string_view name) const {
  return std::any_of(slots_.begin(), slots_.end(), [&](const Slot& s) {
    // The ref check matters because a newer component may sit at the address of one that is gone.
    return !s.stopped && s.owner == &owner && s.name == name && s.ref.Get() == &owner;
  });
}

size_t RoutineRunner::Count() const {
  return static_cast<size_t>(
      std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.stopped; }));
}

void RoutineRunner::Resume(size_t i, double now, int64_t frame) {
  Routine::Handle h = slots_[i].handle;
  slots_[i].running = true;
  h.promise().waitKind = Routine::WaitKind::None;
  ++depth_;
  h.resume();
  --depth_;
  // The routine may have started others: the vector may have moved.
  Slot& s = slots_[i];
  s.running = false;
  s.lastFrame = frame;
  // Taken before destroy, because the promise lives inside the coroutine's frame.
  std::exception_ptr error = h.promise().error;
  if (h.done() || s.stopped) {
    s.stopped = true;
    h.destroy();
    s.handle = {};
  } else if (h.promise().waitKind == Routine::WaitKind::Seconds) {
    s.waitFrame = false;
    // A wait of 0.5 begun at 12.0 is due at 12.5. A negative wait counts as 0, and lastFrame still
    // holds it back until another frame.
    s.resumeAt = now + static_cast<double>(std::max(h.promise().waitSeconds, 0.0f));
  } else {
    s.waitFrame = true;
  }
  // Thrown last, when the slot is already settled, so the failed routine is not resumed again.
  if (error) std::rethrow_exception(error);
}

void RoutineRunner::Step(double now, int64_t frame) {
  const size_t n = slots_.size();  // routines started during the pass wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    Slot& s = slots_[i];
    if (s.stopped || s.running) continue;
    if (!s.ref.Get()) {
      Finish(s);
      continue;
    }
    // A routine started earlier in this frame has already had its step.
    if (s.lastFrame == frame) continue;
    if (s.waitFrame || now >= s.resumeAt) Resume(i, now, frame);
  }
  // Inside a resume, erasing would shift the index that the outer Resume still uses.
  if (depth_ == 0) Compact();
}

void RoutineRunner::Compact() {
  slots_.erase(
      std::remove_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.stopped && !s.handle; }),
      slots_.end());
}

}  // namespace tw::platform
