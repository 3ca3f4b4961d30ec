#pragma once
// A log line that may repeat at a high rate (a failing accept, a refused
// newcomer), written at most once per interval. No I/O: the caller passes the time.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace net::detail {

// Says, when it writes, how many times the line was held back in between.
class RateLimitedLine {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kInterval = std::chrono::seconds(1);

    // The line to write now, or nothing while the last one is less than kInterval old.
    std::optional<std::string> Offer(Clock::time_point now, std::string line);

private:
    std::optional<Clock::time_point> lastWritten_;
    std::size_t heldBack_ = 0;
};

}  // namespace net::detail
