#pragma once
// The clock every server timer and bot delay goes through. Durations are in
// game time: a server started with a time scale of X runs them X times faster
// in real time, so that tests can play whole matches in seconds. Tests drive a
// VirtualServerClock by hand; servers run on an AsioServerClock.

#include <chrono>
#include <cstdint>
#include <functional>

namespace servers {

class ServerClock {
public:
    using Duration = std::chrono::milliseconds;
    using TimerId = std::uint64_t;
    static constexpr TimerId kNoTimer = 0;

    virtual ~ServerClock() = default;

    // Game time elapsed since the clock was made.
    virtual Duration Now() const = 0;

    // Calls `onDue` once, `delay` of game time from now, on the server's thread.
    virtual TimerId After(Duration delay, std::function<void()> onDue) = 0;

    // Cancelling a timer that already ran, or kNoTimer, does nothing.
    virtual void Cancel(TimerId timer) = 0;
};

}  // namespace servers
