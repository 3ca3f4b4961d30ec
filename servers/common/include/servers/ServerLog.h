#pragma once
// The servers' log: one line per event, "<component> || <what happened>".
// Any thread may write; lines never interleave. Tests swap the sink to read it.

#include <functional>
#include <string_view>

namespace servers {

class ServerLog {
public:
    using Sink = std::function<void(std::string_view line)>;

    static void Write(std::string_view component, std::string_view message);

    // Replaces the sink (standard error by default); an empty sink restores the default.
    static void SetSink(Sink sink);
};

}  // namespace servers
