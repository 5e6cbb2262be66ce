#include "platform/time/scheduler.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace tw::platform {

void Scheduler::Invoke(Component& target, std::string_view method, double now, float delay, float rate) {
  const MethodTable::Entry* entry = target.Methods().Find(method);
  if (!entry || !entry->call) {
    throw std::logic_error("no operation '" + std::string(method) + "' registered on " +
                           std::string(target.TypeName()) + " of object '" + target.gameObject.name + "'");
  }
  double due = now + std::max(static_cast<double>(delay), 0.0);
  calls_.push_back(Call{due, nextSeq_++, &target, Ref<Component>(target), entry, rate});
  std::push_heap(calls_.begin(), calls_.end(), Later);
  ++target.scheduledCalls_;
}

// A call leaves for good: its target, if still there, holds one call fewer.
void Scheduler::Done(const Call& call) {
  if (const Component* target = call.ref.Get(); target == call.target) --target->scheduledCalls_;
}

// A crowd's scripts cancel often, mostly calls they do not hold: those cost nothing. A cancelled
// call stays where it lies in the heap, emptied, so the heap keeps its order without being rebuilt;
// it is dropped when it comes up, or swept with the others once they are half the heap. Calls left
// by a component that is gone, at the same address, are passed over: they never run.
void Scheduler::RemoveIf(const Component& target, const MethodTable::Entry* entry) {
  if (target.scheduledCalls_ == 0) return;
  auto match = [&](const Call& c) {
    return c.target == &target && (!entry || c.entry == entry) && c.ref.Get() == &target;
  };
  uint32_t gone = 0;
  for (Call& c : calls_) {
    if (gone == target.scheduledCalls_) break;  // no more of its calls can be left
    if (!match(c)) continue;
    c.target = nullptr;
    c.ref.Reset();
    ++gone;
  }
  cancelled_ += gone;
  deferred_.erase(std::remove_if(deferred_.begin(), deferred_.end(),
                                 [&](const Call& c) {
                                   const bool hit = match(c);
                                   gone += hit;
                                   return hit;
                                 }),
                  deferred_.end());
  target.scheduledCalls_ -= gone;
  if (cancelled_ >= kSweepAt && cancelled_ * 2 >= calls_.size()) Sweep();
}

void Scheduler::Sweep() {
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.target; }),
               calls_.end());
  std::make_heap(calls_.begin(), calls_.end(), Later);
  cancelled_ = 0;
}

void Scheduler::Cancel(const Component& target, std::string_view method) {
  const MethodTable::Entry* entry = target.Methods().Find(method);
  if (!entry) return;
  if (runningTarget_ == &target && runningEntry_ == entry) runningCancelled_ = true;
  RemoveIf(target, entry);
}

void Scheduler::CancelAll(const Component& target) {
  if (runningTarget_ == &target) runningCancelled_ = true;
  RemoveIf(target, nullptr);
}

bool Scheduler::IsPending(const Component& target, std::string_view method) const {
  const MethodTable::Entry* entry = target.Methods().Find(method);
  if (!entry) return false;
  auto match = [&](const Call& c) {
    return c.target == &target && c.entry == entry && c.ref.Get() == &target;
  };
  return std::any_of(calls_.begin(), calls_.end(), match) ||
         std::any_of(deferred_.begin(), deferred_.end(), match);
}

bool Scheduler::IsPending(const Component& target) const {
  auto match = [&](const Call& c) { return c.target == &target && c.ref.Get() == &target; };
  return std::any_of(calls_.begin(), calls_.end(), match) ||
         std::any_of(deferred_.begin(), deferred_.end(), match);
}

void Scheduler::RunDue(double now) {
  const uint64_t limit = nextSeq_;
  while (!calls_.empty() && calls_.front().due <= now) {
    std::pop_heap(calls_.begin(), calls_.end(), Later);
    Call call = std::move(calls_.back());
    calls_.pop_back();
    if (!call.target) {
      --cancelled_;
      continue;
    }
    if (call.seq >= limit) {
      deferred_.push_back(std::move(call));
      continue;
    }
    Component* target = call.ref.Get();
    if (!target) continue;  // its object is gone
    runningTarget_ = call.target;
    runningEntry_ = call.entry;
    runningCancelled_ = false;
    call.entry->call(*target);
    const bool cancelled = runningCancelled_;
    runningTarget_ = nullptr;
    runningEntry_ = nullptr;
    if (call.rate >= 0.0f && !cancelled && call.ref.Get()) {
      // A zero rate repeats once per pass rather than spinning inside one.
      call.due = call.rate > 0.0f ? call.due + call.rate : now;
      call.seq = nextSeq_++;
      calls_.push_back(std::move(call));
      std::push_heap(calls_.begin(), calls_.end(), Later);
    } else {
      Done(call);
    }
  }
  for (Call& c : deferred_) {
    calls_.push_back(std::move(c));
    std::push_heap(calls_.begin(), calls_.end(), Later);
  }
  deferred_.clear();
}

}  // namespace tw::platform
