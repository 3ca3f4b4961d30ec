/*
 * Formats broken-down local times and log messages as text. The time formats share one printf
 * helper and zero-pad their fields, so their widths stay constant for ordinary dates. A log block
 * joins the millisecond clock, the level's name and the message.
 */
#include "Common/Logging/LogText.h"

#include <array>
#include <cstdio>

namespace GameCommon {

namespace {

int TwoDigitYear(const LocalTime& time) { return time.year % 100; }

template <class... Values>
std::string Printed(const char* format, Values... values) {
    std::array<char, 64> buffer{};
    const int length = std::snprintf(buffer.data(), buffer.size(), format, values...);
    return std::string(buffer.data(), length < 0 ? 0 : static_cast<std::size_t>(length));
}

}  // namespace

std::string LogText::FileStamp(const LocalTime& t) {
    // 24 December 2026, 09:05:03 gives "241226090503". The day comes first, so sorting stamps as
    // text does not put them in date order.
    return Printed("%02d%02d%02d%02d%02d%02d", t.day, t.month, TwoDigitYear(t), t.hour, t.minute, t.second);
}

std::string LogText::BlockTime(const LocalTime& t) {
    return Printed("%02d:%02d:%02d.%03d", t.hour, t.minute, t.second, t.millisecond);
}

std::string LogText::Block(const LocalTime& time, engine::LogLevel level, std::string_view message) {
    std::string block = "## " + BlockTime(time) + " " + std::string(TypeName(level)) + "\n";
    block.append(message);
    // The first line feed ends the message and the second leaves a blank line before the next
    // block.
    block += "\n\n";
    return block;
}

std::string_view LogText::TypeName(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Info:
            return "Log";
        case engine::LogLevel::Warning:
            return "Warning";
        case engine::LogLevel::Error:
            return "Error";
        case engine::LogLevel::Exception:
            return "Exception";
    }
    // Reached only by a value outside the four levels. With no default case, compilers can warn
    // when a new level is not handled above.
    return "Log";
}

std::string LogText::ClockLine(const LocalTime& t) {
    return Printed("%02d/%02d/%02d | %02d:%02d:%02d", t.day, t.month, TwoDigitYear(t), t.hour, t.minute, t.second);
}

std::string LogText::GeneralDateTime(const LocalTime& t) {
    // Month first and a four-digit year, unlike ClockLine, which puts the day first.
    return Printed("%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour, t.minute, t.second);
}

}  // namespace GameCommon
