/*
 * Writes a time point as decimal milliseconds since the clock's epoch; the cast drops any fraction
 * toward zero.
 */
#include "wire/UnixTime.h"

namespace wire {

std::string UnixMillisText(std::chrono::system_clock::time_point when) {
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch());
    return std::to_string(millis.count());
}

std::string UnixMillisTextNow() { return UnixMillisText(std::chrono::system_clock::now()); }

}  // namespace wire
