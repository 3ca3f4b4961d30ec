/*
 * Compares each offered line's time with that of the last written one; after three refusals, the
 * next line ends in " (3 more since the last such line)".
 */
#include "RateLimitedLine.h"

namespace net::detail {

std::optional<std::string> RateLimitedLine::Offer(Clock::time_point now, std::string line) {
    if (lastWritten_ && now - *lastWritten_ < kInterval) {
        ++heldBack_;
        return std::nullopt;
    }
    lastWritten_ = now;
    if (heldBack_ > 0) {
        line += " (" + std::to_string(heldBack_) + " more since the last such line)";
        heldBack_ = 0;
    }
    return line;
}

}  // namespace net::detail
