#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace tw::platform {

// A timed routine: a coroutine that runs in steps separated by waits in game time.
//   Routine Blink() { light.on = true; co_await WaitSeconds{0.5f}; light.on = false; }
// The scene starts it by name on a component and resumes it from its frame loop.
class Routine {
 public:
  enum class WaitKind { None, Seconds, Frame };

  struct promise_type {  // NOLINT(readability-identifier-naming): the language requires this name
    WaitKind waitKind = WaitKind::None;
    float waitSeconds = 0.0f;
    std::exception_ptr error;

    Routine get_return_object() {  // NOLINT(readability-identifier-naming): required by the language
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }     // NOLINT(readability-identifier-naming)
    std::suspend_always final_suspend() noexcept { return {}; }       // NOLINT(readability-identifier-naming)
    void return_void() {}                                             // NOLINT(readability-identifier-naming)
    void unhandled_exception() { error = std::current_exception(); }  // NOLINT(readability-identifier-naming)
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  // Hands the coroutine over to the scheduler that runs it.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// co_await WaitSeconds{s}: resume on the first frame whose game time reaches now + s.
struct WaitSeconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }     // NOLINT(readability-identifier-naming)
  void await_suspend(Routine::Handle h) const noexcept {  // NOLINT(readability-identifier-naming)
    h.promise().waitKind = Routine::WaitKind::Seconds;
    h.promise().waitSeconds = seconds;
  }
  void await_resume() const noexcept {}  // NOLINT(readability-identifier-naming)
};

// co_await NextFrame{}: resume on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }     // NOLINT(readability-identifier-naming)
  void await_suspend(Routine::Handle h) const noexcept {  // NOLINT(readability-identifier-naming)
    h.promise().waitKind = Routine::WaitKind::Frame;
  }
  void await_resume() const noexcept {}  // NOLINT(readability-identifier-naming)
};

}  // namespace tw::platform
