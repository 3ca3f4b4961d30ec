#pragma once
// The servers' log: one line per event, "<UTC time> <component> || <what
// happened>", the time to the millisecond ("2026-12-24T04:48:37.123Z").
// Any thread may write; lines never interleave. Tests swap the sink to read it.
//
// A line is never longer than kMaxLineBytes (the rest is cut, its length
// noted): messages quote what peers sent, and a call site that forgot to
// shorten a field must not turn one request into a megabyte of log.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace servers {

class ServerLog {
public:
    using Sink = std::function<void(std::string_view line)>;

    static constexpr std::size_t kMaxLineBytes = 512;

    static void Write(std::string_view component, std::string_view message);

    // Replaces the sink (standard error by default); an empty sink restores the default.
    static void SetSink(Sink sink);

    // "2026-12-24T04:48:37.123Z" for the current time, as each line starts.
    static std::string TimeStamp();
};

}  // namespace servers
