#pragma once

// Unix time in milliseconds as decimal text ("1766448000123"), the form the
// heartbeat's client send time takes.

#include <chrono>
#include <string>

namespace wire {

std::string UnixMillisText(std::chrono::system_clock::time_point when);

// The same for the present moment.
std::string UnixMillisTextNow();

}  // namespace wire
