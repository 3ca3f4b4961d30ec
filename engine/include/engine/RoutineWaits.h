#pragma once

#include <functional>
#include <utility>

#include "engine/Routine.h"

namespace engine {

class Time;

// The waits a routine may co_await. Each records in the routine's promise
// what the runner must see before it resumes the routine.

namespace detail {
double TimeNow(const Time& time, bool real);
}

// Waits a number of seconds of scaled game time.
struct WaitSeconds {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {RoutineWait::Kind::ScaledUntil, detail::TimeNow(*h.promise().time, false) + seconds, {}};
    }
    void await_resume() const noexcept {}
};

// Waits a number of seconds of real time, unaffected by the time scale.
struct WaitRealSeconds {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {RoutineWait::Kind::RealUntil, detail::TimeNow(*h.promise().time, true) + seconds, {}};
    }
    void await_resume() const noexcept {}
};

// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { h.promise().wait = {RoutineWait::Kind::NextFrame, 0.0, {}}; }
    void await_resume() const noexcept {}
};

// Waits until a condition holds; it is checked once a frame, from the next frame on.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = {RoutineWait::Kind::Condition, 0.0, std::move(condition)};
    }
    void await_resume() const noexcept {}
};

// Runs an inner routine on the same component; see Routine.
struct RoutineCall {
    Routine routine;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);  // false: the inner routine ended at once
    void await_resume() const noexcept {}
};

inline RoutineCall operator co_await(Routine&& routine) { return RoutineCall{std::move(routine)}; }

}  // namespace engine
