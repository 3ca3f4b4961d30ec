#pragma once
// Keeps a flood of like log lines (refusals of one user's requests, say) from
// filling the disk: each key gets a few lines a second, the rest are counted,
// and the next line let through says how many were held back.
//
// Threads: one at a time (a server's strand); it takes no lock.

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace servers {

class LogThrottle {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    static constexpr std::size_t kLinesPerWindow = 5;
    static constexpr Clock::duration kWindow = std::chrono::seconds(1);

    // `now` is the time source (tests drive their own).
    explicit LogThrottle(std::size_t linesPerWindow = kLinesPerWindow, Clock::duration window = kWindow,
                         Now now = Clock::now);

    // The line to write for `key`, or nothing while the key is over its share.
    // A line that follows held-back ones ends with "(N like lines held back)".
    std::optional<std::string> Pass(std::string_view key, std::string line);

    std::size_t TrackedKeys() const { return windows_.size(); }

private:
    struct Window {
        Clock::time_point start;
        std::size_t written = 0;
        std::size_t heldBack = 0;
    };

    // Forgets keys whose window is long over, so that many keys cost no memory for good.
    void Prune(Clock::time_point now);

    std::size_t linesPerWindow_;
    Clock::duration window_;
    Now now_;
    std::unordered_map<std::string, Window> windows_;
};

}  // namespace servers
