/*
 * Limits how many lines of one key get through per time window. Each key has its own window and
 * count. Lines over the limit are dropped but counted, and the count is added to the next line of
 * that key that passes.
 */
#include "servers/LogThrottle.h"

namespace servers {
namespace {

// Past this many keys, those whose window has ended are dropped.
constexpr std::size_t kPruneAbove = 1024;

}  // namespace

LogThrottle::LogThrottle(std::size_t linesPerWindow, Clock::duration window, Now now)
    : linesPerWindow_(linesPerWindow), window_(window), now_(std::move(now)) {}

std::optional<std::string> LogThrottle::Pass(std::string_view key, std::string line) {
    const Clock::time_point now = now_();
    auto found = windows_.find(std::string(key));
    if (found == windows_.end()) {
        if (windows_.size() >= kPruneAbove) {
            Prune(now);
        }
        found = windows_.emplace(std::string(key), Window{now}).first;
    }
    Window& window = found->second;
    // Only the written count starts over here. With a limit of 2, five lines in one window pass
    // two and hold back three, and the first line of the next window ends in "(3 like lines held
    // back)".
    if (now - window.start >= window_) {
        window.start = now;
        window.written = 0;
    }
    if (window.written >= linesPerWindow_) {
        ++window.heldBack;
        return std::nullopt;
    }
    ++window.written;
    if (window.heldBack > 0) {
        line.append(" (").append(std::to_string(window.heldBack)).append(" like lines held back)");
        window.heldBack = 0;
    }
    return line;
}

void LogThrottle::Prune(Clock::time_point now) {
    std::erase_if(windows_, [&](const auto& entry) { return now - entry.second.start >= window_; });
}

}  // namespace servers
