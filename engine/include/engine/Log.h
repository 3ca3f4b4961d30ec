#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogMessage {
  LogLevel level = LogLevel::Info;
  std::string text;  // "Component || step"
};

// The engine's log: one line per step, "Component || step", written to stderr
// with its level and handed to listeners.
//
// Any thread may log. Threaded listeners run at once on the logging thread, one
// message at a time. Main-thread listeners run on the main thread: at once when
// the main thread logs, otherwise when the runtime delivers the queue at the
// start of its next frame. Listeners must not log themselves.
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
  // Runs the main-thread listeners for messages that other threads logged.
  static void DeliverQueued();

  static void SetStderrEnabled(bool enabled);
  static void SetMinimumLevel(LogLevel level);

  static std::string_view LevelName(LogLevel level);
};

}  // namespace engine
