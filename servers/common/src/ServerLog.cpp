#include "servers/ServerLog.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace servers {
namespace {

std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}

ServerLog::Sink& CurrentSink() {
    static ServerLog::Sink sink;
    return sink;
}

}  // namespace

void ServerLog::Write(std::string_view component, std::string_view message) {
    std::string line;
    line.reserve(component.size() + message.size() + 4);
    line.append(component).append(" || ");
    // Messages quote what clients sent; a control character in there must
    // not start a forged line of its own.
    for (const char c : message) {
        const auto code = static_cast<unsigned char>(c);
        line.push_back(code < 0x20 || code == 0x7f ? '?' : c);
    }
    std::lock_guard lock(LogMutex());
    if (CurrentSink()) {
        CurrentSink()(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

void ServerLog::SetSink(Sink sink) {
    std::lock_guard lock(LogMutex());
    CurrentSink() = std::move(sink);
}

}  // namespace servers
