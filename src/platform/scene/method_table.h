#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "platform/time/routine.h"

namespace tw::platform {

class Component;

// The operations of one component class that can be reached by name: delayed calls, repeating
// calls, routines, button bindings and animation events all look names up here.
class MethodTable {
 public:
  struct Entry {
    std::string name;
    std::function<void(Component&)> call;        // a plain operation
    std::function<Routine(Component&)> routine;  // or a routine factory
  };

  MethodTable() = default;
  // A table that extends a base class's table (derived entries win).
  explicit MethodTable(const MethodTable* base) : base_(base) {}
  // Built in place by a function, since tables neither copy nor move:
  //   static const MethodTable table([](MethodTable& t) { t.Add("Bite", &Shark::Bite); });
  template <class Build, class = std::enable_if_t<std::is_invocable_v<Build, MethodTable&>>>
  explicit MethodTable(Build&& build, const MethodTable* base = nullptr) : base_(base) {
    build(*this);
  }
  MethodTable(const MethodTable&) = delete;
  MethodTable& operator=(const MethodTable&) = delete;

  template <class T>
  MethodTable& Add(std::string name, void (T::*method)()) {
    return AddCall(std::move(name), [method](Component& c) { (static_cast<T&>(c).*method)(); });
  }
  template <class T>
  MethodTable& Add(std::string name, std::function<void(T&)> fn) {
    return AddCall(std::move(name), [fn = std::move(fn)](Component& c) { fn(static_cast<T&>(c)); });
  }
  template <class T>
  MethodTable& AddRoutine(std::string name, Routine (T::*method)()) {
    Entry& e = Insert(std::move(name));
    e.routine = [method](Component& c) { return (static_cast<T&>(c).*method)(); };
    return *this;
  }

  MethodTable& AddCall(std::string name, std::function<void(Component&)> fn) {
    Insert(std::move(name)).call = std::move(fn);
    return *this;
  }

  const Entry* Find(std::string_view name) const {
    auto it = index_.find(name);
    if (it != index_.end()) return it->second;
    return base_ ? base_->Find(name) : nullptr;
  }

  // Every name, own and inherited (for diagnostics and registry tests).
  void ForEach(const std::function<void(const Entry&)>& fn) const {
    if (base_) base_->ForEach(fn);
    for (const Entry& e : entries_) fn(e);
  }

  // The table of components that register nothing.
  static const MethodTable& Empty() {
    static const MethodTable empty;
    return empty;
  }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  Entry& Insert(std::string name) {
    auto it = index_.find(std::string_view(name));
    if (it != index_.end()) return *it->second;
    Entry& e = entries_.emplace_back();
    e.name = std::move(name);
    index_.emplace(std::string_view(e.name), &e);
    return e;
  }

  const MethodTable* base_ = nullptr;
  std::deque<Entry> entries_;
  std::unordered_map<std::string_view, Entry*, Hash, std::equal_to<>> index_;
};

}  // namespace tw::platform
