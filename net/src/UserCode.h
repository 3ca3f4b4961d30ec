#pragma once
// Calls into code that the owner of a client or server gave us: event
// handlers, acknowledgement callbacks, connect and disconnect notifications,
// the log. What such code throws must end that call only: thrown on through
// our read loop it would leave a connection half dead (nothing flushed, no
// read started, still "connected").

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "net/Types.h"

namespace net::detail {

// Bounds of what log lines quote, which may be peer text: a thrown message,
// an event name.
inline constexpr std::size_t kMaxQuotedErrorBytes = 200;
inline constexpr std::size_t kMaxLoggedNameBytes = 64;

// Runs `call`; returns why it failed (the exception's message, cut to a
// bound) when it threw, nothing when it returned.
template <class Call>
std::optional<std::string> CallUserCode(Call&& call) {
    try {
        std::forward<Call>(call)();
        return std::nullopt;
    } catch (const std::exception& error) {
        return std::string(error.what()).substr(0, kMaxQuotedErrorBytes);
    } catch (...) {
        return std::string("an exception of unknown type");
    }
}

// Writes one log line; a log callback that throws loses that line only.
inline void WriteLog(const Logger& log, const std::string& line) {
    if (log) {
        CallUserCode([&] { log(line); });
    }
}

}  // namespace net::detail
