#pragma once
// How the server's accept loop paces itself when accepting fails (out of file
// descriptors, mostly): retrying at once would spin a core and, with a log
// line per try, write millions of lines a second until a descriptor frees.
// Instead it waits, doubling the wait from kFirstWait to kLongestWait, and a
// success starts over. No I/O here, so that the pacing is tested on given times.

#include <chrono>
#include <optional>
#include <string>

#include "RateLimitedLine.h"

namespace net::detail {

class AcceptPacing {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kFirstWait = std::chrono::milliseconds(10);
    static constexpr Clock::duration kLongestWait = std::chrono::seconds(1);

    struct Step {
        Clock::duration wait;             // before the next accept
        std::optional<std::string> line;  // to log, if any
    };

    // An accept failed with `why`.
    Step Failed(Clock::time_point now, const std::string& why);
    // An accept succeeded: the next failure waits kFirstWait again.
    void Succeeded() { nextWait_ = kFirstWait; }

private:
    Clock::duration nextWait_ = kFirstWait;
    RateLimitedLine log_;
};

}  // namespace net::detail
