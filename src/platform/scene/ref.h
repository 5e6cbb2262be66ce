#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace tw::platform {

// Base of everything a weak handle can point at. The token dies with the object, so handles
// read as none afterwards without the object keeping a list of who points at it.
class Tracked {
 public:
  Tracked() : life_(std::make_shared<char>(0)) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() = default;

  std::weak_ptr<const void> Life() const { return life_; }

 private:
  std::shared_ptr<char> life_;
};

// A weak reference to a scene object or component: reads as none once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}           // NOLINT(google-explicit-constructor): Ref r = nullptr reads naturally
  Ref(T* target) : ptr_(target) {  // NOLINT(google-explicit-constructor)
    if (target) life_ = static_cast<const Tracked*>(target)->Life();
  }
  Ref(T& target) : Ref(&target) {}  // NOLINT(google-explicit-constructor)
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.Get()), life_(other.life_) {}  // NOLINT(google-explicit-constructor)

  T* Get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const {
    T* p = Get();
    assert(p && "dereferencing a dead Ref");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    return Get() == other.Get();
  }
  bool operator==(const T* other) const { return Get() == other; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  void Reset() {
    ptr_ = nullptr;
    life_.reset();
  }

 private:
  template <class U>
  friend class Ref;
  T* ptr_ = nullptr;
  std::weak_ptr<const void> life_;
};

}  // namespace tw::platform
