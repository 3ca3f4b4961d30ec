/*
 * Formats a system clock time as decimal text counting milliseconds since the Unix epoch.
 */
#include "wire/UnixTime.h"

#include "base/UnixTime.h"

namespace wire {

std::string UnixMillisText(std::chrono::system_clock::time_point when) {
    return std::to_string(base::UnixMillis(when));
}

std::string UnixMillisTextNow() { return UnixMillisText(std::chrono::system_clock::now()); }

}  // namespace wire
