#pragma once

#include <functional>

namespace GameCommon {

// A moment on the device's local clock, broken down as the log files write it.
struct LocalTime {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    // The device's clock now; the log components take it as an injectable source.
    static LocalTime Now();
};

using LocalTimeSource = std::function<LocalTime()>;

}  // namespace GameCommon
