#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/scene/method_table.h"
#include "platform/scene/ref.h"

namespace tw::platform {

class Component;

// Delayed and repeating calls by (component, method name), in game time.
// Due calls run ordered by (due time, scheduling order); a call scheduled while calls are
// being run waits for the next pass. Calls survive disabling; a call whose target is gone is
// dropped silently.
class Scheduler {
 public:
  // Throws std::logic_error for a name the component does not register: a programming error.
  void Invoke(Component& target, std::string_view method, double now, float delay, float rate = -1.0f);
  void Cancel(const Component& target, std::string_view method);
  void CancelAll(const Component& target);
  bool IsPending(const Component& target, std::string_view method) const;
  bool IsPending(const Component& target) const;
  size_t PendingCount() const { return calls_.size() - cancelled_; }

  // Runs every call due at or before now that was scheduled before this pass began.
  void RunDue(double now);

 private:
  struct Call {
    double due;
    uint64_t seq;
    const Component* target;  // identity only; reached through ref. None once cancelled
    Ref<Component> ref;
    const MethodTable::Entry* entry;
    float rate;  // < 0: once
  };
  static bool Later(const Call& a, const Call& b) {
    return a.due > b.due || (a.due == b.due && a.seq > b.seq);
  }
  void RemoveIf(const Component& target, const MethodTable::Entry* entry);
  void Sweep();
  static void Done(const Call& call);
  static constexpr size_t kSweepAt = 64;

  std::vector<Call> calls_;     // a min-heap on (due, seq)
  size_t cancelled_ = 0;        // calls in it that were cancelled where they lie
  std::vector<Call> deferred_;  // due, but scheduled during the current pass
  uint64_t nextSeq_ = 0;
  // The call being run, so that cancelling it from inside stops a repeat.
  const Component* runningTarget_ = nullptr;
  const MethodTable::Entry* runningEntry_ = nullptr;
  bool runningCancelled_ = false;
};

}  // namespace tw::platform
