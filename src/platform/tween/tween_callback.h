#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tw::platform {

// A callback of a tween: a function, or an operation by name on a component (skipped once the
// component is gone; an unknown name is ignored).
struct TweenCallback {
  std::function<void()> fn;
  Ref<Component> target;
  std::string method;

  TweenCallback() = default;
  template <class F, class = std::enable_if_t<std::is_invocable_r_v<void, F&>>>
  TweenCallback(F f) : fn(std::move(f)) {}  // NOLINT(google-explicit-constructor): o.onComplete = [] {...}
  TweenCallback(Component& c, std::string name) : target(c), method(std::move(name)) {}

  bool IsSet() const { return static_cast<bool>(fn) || !method.empty(); }
  void Run() const {
    if (fn) {
      auto copy = fn;  // the callback may replace itself
      copy();
    } else if (!method.empty()) {
      if (Component* c = target.Get()) c->SendMessage(method);
    }
  }
};

}  // namespace tw::platform
