#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/LogMessage.h"

namespace engine {

// The engine's log: one line per step, "Component || step", written to stderr
// with its level and handed to listeners.
//
// Any thread may log. Threaded listeners hear every message, at once, on the
// logging thread, one message at a time. Main-thread listeners hear the
// messages logged on the main thread (the runtime's thread). A message logged
// from inside a listener goes to stderr only, so a listener cannot loop. A
// listener that throws is reported on stderr; the listeners after it still hear
// the message, and the caller of the log never sees the exception.
class Log {
public:
    using Listener = std::function<void(const LogMessage&)>;
    using ListenerId = int;

    static void Info(std::string_view component, std::string_view step);
    static void Warning(std::string_view component, std::string_view step);
    static void Error(std::string_view component, std::string_view step);
    static void Write(LogLevel level, std::string_view component, std::string_view step);

    static ListenerId AddMainThreadListener(Listener listener);
    static ListenerId AddThreadedListener(Listener listener);
    static void RemoveListener(ListenerId id);

    // Marks the calling thread as the main thread (the runtime does this).
    static void SetMainThread();

    static void SetStderrEnabled(bool enabled);
    static void SetMinimumLevel(LogLevel level);

    static std::string_view LevelName(LogLevel level);
};

}  // namespace engine
