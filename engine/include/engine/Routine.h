#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Component;
class RoutineRunner;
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
// frame whenever its wait is over. `co_await Other();` runs another routine on
// the same component and carries on the moment that one ends; stopping the
// outer routine stops the inner one. Capturing `this` is safe: the routine is
// destroyed, never resumed, once its component's object is deactivated or
// destroyed.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        // Set by the runner before the first step.
        const Time* time = nullptr;
        RoutineRunner* runner = nullptr;
        Component* owner = nullptr;
        std::uint64_t id = 0;
        std::uint64_t child = 0;  // the inner routine this one awaits, if any
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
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
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

}  // namespace engine
