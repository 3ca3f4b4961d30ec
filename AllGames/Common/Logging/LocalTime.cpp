/*
 * Splits a single reading of the system clock into local calendar fields and milliseconds, so that
 * both describe the same instant.
 */
#include "Common/Logging/LocalTime.h"

#include <chrono>
#include <ctime>

namespace GameCommon {

LocalTime LocalTime::Now() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    // std::tm counts years from 1900 and months from 0: 126 and 11 become 2026 and 12.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,           local.tm_hour,
            local.tm_min,         local.tm_sec,     static_cast<int>(millis)};
}

}  // namespace GameCommon
