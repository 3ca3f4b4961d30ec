#pragma once

#include <string>

namespace engine {

enum class LogLevel {
    Info,
    Warning,
    Error,
    Exception,  // a failure caught by the engine: the hook or routine it ended is named
};

struct LogMessage {
    LogLevel level = LogLevel::Info;
    std::string text;  // "Component || step"
};

}  // namespace engine
