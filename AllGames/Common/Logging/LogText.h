#pragma once
// The texts of the diagnostic log files: stamps, clocks and the Ludo block.

#include <string>
#include <string_view>

#include "Common/Logging/LocalTime.h"
#include "engine/LogMessage.h"

namespace GameCommon {

class LogText {
public:
    // Day, month, two-digit year, hour, minute, second: twelve digits, no separators.
    static std::string FileStamp(const LocalTime& time);
    // "09:05:03.007"
    static std::string BlockTime(const LocalTime& time);
    // "## 09:05:03.007 Warning\n<message>\n\n": one Ludo log block.
    static std::string Block(const LocalTime& time, engine::LogLevel level, std::string_view message);
    // The message type as the log file names it: Log, Warning, Error or Exception.
    static std::string_view TypeName(engine::LogLevel level);
    // "24/12/26 | 09:05:03": the on-screen clock.
    static std::string ClockLine(const LocalTime& time);
    // "12/24/2026 09:05:03": the general date-and-time form of the invariant culture.
    static std::string GeneralDateTime(const LocalTime& time);
};

}  // namespace GameCommon
