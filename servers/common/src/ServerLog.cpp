/*
 * Writes one line per message, with UTC time and component, to a replaceable sink or to stderr.
 * The line is built before the mutex is taken; the mutex guards the sink and the output, so lines
 * from several threads do not mix.
 */
#include "servers/ServerLog.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

#include "servers/PeerText.h"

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

std::string ServerLog::TimeStamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // The milliseconds within the current second; the three-digit format below turns 7 into
    // ".007Z".
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
    return text;
}

void ServerLog::Write(std::string_view component, std::string_view message) {
    std::string line = TimeStamp();
    line.reserve(line.size() + component.size() + std::min(message.size(), kMaxLineBytes) + 32);
    line.append(" ").append(component).append(" || ");
    // Messages quote what clients sent; a control character in there must
    // not start a forged line of its own.
    for (const char c : PeerText(message, kMaxLineBytes)) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
        // characters without this cast.
        const auto code = static_cast<unsigned char>(c);
        line.push_back(code < 0x20 || code == 0x7f ? '?' : c);
    }
    std::lock_guard lock(LogMutex());
    if (CurrentSink()) {
        // Runs with the mutex held, so a sink must not call Write or SetSink: std::mutex is not
        // recursive.
        CurrentSink()(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

void ServerLog::SetSink(Sink sink) {
    std::lock_guard lock(LogMutex());
    // An empty sink brings back the output to stderr.
    CurrentSink() = std::move(sink);
}

}  // namespace servers
