#pragma once

// The present moment as Unix time, the form tokens, heartbeats and messages
// carry it in. One place, so that every layer counts from the same clock.

#include <chrono>
#include <cstdint>

namespace base {

inline std::int64_t UnixMillis(std::chrono::system_clock::time_point when) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
}

inline std::int64_t UnixSeconds(std::chrono::system_clock::time_point when) {
    return std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch()).count();
}

inline std::int64_t UnixMillisNow() { return UnixMillis(std::chrono::system_clock::now()); }

inline std::int64_t UnixSecondsNow() { return UnixSeconds(std::chrono::system_clock::now()); }

}  // namespace base
