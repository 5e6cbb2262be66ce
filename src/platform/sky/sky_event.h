#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/ref.h"

namespace tw::platform {

class Component;

// An event with several listeners (the sky's sunrise and sunset). A listener is a function or
// an operation by name on a component; the latter is dropped once its component is gone.
// Listeners removed while the event fires are not called after their removal; listeners added
// while it fires hear it from the next time on.
class SkyEvent {
 public:
  using ListenerId = uint64_t;

  ListenerId Add(std::function<void()> fn);
  ListenerId Add(Component& target, std::string method);
  bool Remove(ListenerId id);
  void RemoveAll(const Component& target);
  void Clear();
  size_t Count() const;

  void Fire();

 private:
  struct Listener {
    ListenerId id = 0;
    std::function<void()> fn;
    Ref<Component> target;
    const Component* targetIdentity = nullptr;
    std::string method;
    bool removed = false;
  };
  void Compact();

  std::vector<Listener> listeners_;
  ListenerId nextId_ = 1;
  int firing_ = 0;
};

}  // namespace tw::platform
