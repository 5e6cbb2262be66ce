/*
 * Holds listeners in one vector and calls them in the order they were added. Removal only marks an
 * entry, and Compact erases marked entries once no Fire is running, so the indexes Fire walks by
 * stay valid.
 */
#include "platform/sky/sky_event.h"

#include <algorithm>

#include "platform/scene/component.h"

namespace tw::platform {

SkyEvent::ListenerId SkyEvent::Add(std::function<void()> fn) {
  // Ids start at 1, so 0 tells the caller that nothing was added.
  if (!fn) return 0;
  Listener& l = listeners_.emplace_back();
  l.id = nextId_++;
  l.fn = std::move(fn);
  return l.id;
}

SkyEvent::ListenerId SkyEvent::Add(Component& target, std::string method) {
  Listener& l = listeners_.emplace_back();
  l.id = nextId_++;
  l.target = Ref<Component>(target);
  // Kept only to compare addresses in RemoveAll, and not used to reach the component.
  l.targetIdentity = &target;
  l.method = std::move(method);
  return l.id;
}

bool SkyEvent::Remove(ListenerId id) {
  for (Listener& l : listeners_) {
    if (l.id == id && !l.removed) {
      l.removed = true;
      Compact();
      return true;
    }
  }
  return false;
}

void SkyEvent::RemoveAll(const Component& target) {
  for (Listener& l : listeners_) {
    if (l.targetIdentity == &target) l.removed = true;
  }
  Compact();
}

void SkyEvent::Clear() {
  for (Listener& l : listeners_) l.removed = true;
  Compact();
}

// Leaves out listeners whose component is gone, even though they stay in the list until a later
// Fire marks them.
size_t SkyEvent::Count() const {
  return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(), [](const Listener& l) {
    return !l.removed && (l.fn || l.target);
  }));
}

void SkyEvent::Fire() {
  // A counter, not a flag: a listener may fire this event again, and the inner call must not
  // compact under the outer loop.
  ++firing_;
  // By index and up to the count at the start: listeners may add or remove listeners.
  const size_t n = listeners_.size();
  for (size_t i = 0; i < n; ++i) {
    if (listeners_[i].removed) continue;
    if (listeners_[i].fn) {
      auto fn = listeners_[i].fn;  // a copy: the listener may remove itself while running
      fn();
    } else if (Component* c = listeners_[i].target.Get()) {
      c->SendMessage(listeners_[i].method);
    } else {
      listeners_[i].removed = true;  // its component is gone
    }
  }
  --firing_;
  Compact();
}

void SkyEvent::Compact() {
  if (firing_ > 0) return;
  listeners_.erase(
      std::remove_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return l.removed; }),
      listeners_.end());
}

}  // namespace tw::platform
