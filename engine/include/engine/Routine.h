#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Time;

// What a suspended routine waits for before the runner resumes it.
struct RoutineWait {
  enum class Kind { NextFrame, ScaledUntil, RealUntil, Condition };
  Kind kind = Kind::NextFrame;
  double until = 0.0;
  std::function<bool()> condition;
};

// A timed routine: a C++20 coroutine that co_awaits waits, started on a
// component with Component::StartRoutine.
//
//   engine::Routine Blink() {
//     for (;;) { Toggle(); co_await engine::WaitSeconds{0.5}; }
//   }
//
// It runs up to its first wait as soon as it is started, then one step per
// frame whenever its wait is over. Capturing `this` is safe: the routine is
// destroyed, never resumed, once its component's object is deactivated or
// destroyed.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    const Time* time = nullptr;  // set by the runner before the first step
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // Hands the coroutine over to the runner.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

}  // namespace engine
