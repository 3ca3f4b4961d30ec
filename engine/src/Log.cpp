#include "engine/Log.h"

#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Entry {
    Log::ListenerId id;
    bool mainThread;
    Log::Listener listener;
};

struct LogState {
    std::mutex mutex;          // guards everything below and serialises output
    std::mutex deliveryMutex;  // one message at a time reaches threaded listeners
    std::vector<Entry> listeners;
    std::thread::id mainThread = std::this_thread::get_id();
    Log::ListenerId nextId = 1;
    bool toStderr = true;
    LogLevel minimum = LogLevel::Info;
};

// Set while this thread runs listeners, so that their own messages are not fed back.
thread_local bool tDelivering = false;

LogState& State() {
    static LogState state;
    return state;
}

// Marks this thread as delivering for the life of the scope, so that the mark
// is cleared however delivery ends; a mark left behind would silence every
// later message of the thread.
class DeliveryScope {
public:
    DeliveryScope() { tDelivering = true; }
    ~DeliveryScope() { tDelivering = false; }
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;
};

// One listener's failure is its own: the listeners after it still hear the
// message, and the logging caller never sees the exception. The failure goes
// to stderr only, since the listeners are what failed.
void Deliver(const Log::Listener& listener, const LogMessage& message) {
    try {
        listener(message);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "[error] Log || a listener failed: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "[error] Log || a listener failed with an unknown error\n");
    }
}

std::vector<Log::Listener> ListenersOf(LogState& s, bool mainThread) {
    std::vector<Log::Listener> out;
    for (const Entry& e : s.listeners) {
        if (e.mainThread == mainThread)
            out.push_back(e.listener);
    }
    return out;
}

Log::ListenerId Add(Log::Listener listener, bool mainThread) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    const Log::ListenerId id = s.nextId++;
    s.listeners.push_back({id, mainThread, std::move(listener)});
    return id;
}

}  // namespace

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Exception:
            return "exception";
    }
    return "info";
}

void Log::Info(std::string_view component, std::string_view step) { Write(LogLevel::Info, component, step); }
void Log::Warning(std::string_view component, std::string_view step) { Write(LogLevel::Warning, component, step); }
void Log::Error(std::string_view component, std::string_view step) { Write(LogLevel::Error, component, step); }

void Log::Write(LogLevel level, std::string_view component, std::string_view step) {
    LogState& s = State();
    LogMessage message{level, std::string(component) + " || " + std::string(step)};
    std::vector<Listener> threaded;
    std::vector<Listener> mainNow;
    {
        std::lock_guard lock(s.mutex);
        if (level < s.minimum)
            return;
        if (s.toStderr) {
            std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(LevelName(level).size()), LevelName(level).data(),
                         message.text.c_str());
        }
        if (tDelivering)
            return;
        threaded = ListenersOf(s, false);
        if (std::this_thread::get_id() == s.mainThread)
            mainNow = ListenersOf(s, true);
    }
    // Listeners run outside the state lock so that one may add or remove listeners.
    const DeliveryScope delivering;
    if (!threaded.empty()) {
        std::lock_guard delivery(s.deliveryMutex);
        for (const Listener& l : threaded)
            Deliver(l, message);
    }
    for (const Listener& l : mainNow)
        Deliver(l, message);
}

Log::ListenerId Log::AddMainThreadListener(Listener listener) { return Add(std::move(listener), true); }
Log::ListenerId Log::AddThreadedListener(Listener listener) { return Add(std::move(listener), false); }

void Log::RemoveListener(ListenerId id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](const Entry& e) { return e.id == id; });
}

void Log::SetMainThread() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.mainThread = std::this_thread::get_id();
}

void Log::SetStderrEnabled(bool enabled) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.toStderr = enabled;
}

void Log::SetMinimumLevel(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.minimum = level;
}

}  // namespace engine
