#pragma once
// Runs the real executable headless, as a newcomer would, and collects what it
// printed and how it exited.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <thread>

namespace app::testing {

struct Finished {
    int status = -1;
    std::string output;  // standard output and standard error, interleaved
};

// Bounded, so that a hung run fails its test instead of stalling it. Each
// piece of output goes to `onOutput` as it comes.
inline int RunMgpGamesWatched(const std::string& arguments, int boundSeconds,
                              const std::function<void(std::string_view)>& onOutput) {
    // Line-buffered, so that a watcher reads each line as it is written, not when a pipe's buffer fills.
    // stdbuf preloads its library, which a sanitized build must be told to accept.
    const std::string command =
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "
        "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
        " timeout " +
        std::to_string(boundSeconds) + " stdbuf -oL -eL \"" MGP_GAMES_EXE "\" " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return -1;
    // read(), not fread(): what the pipe holds now, rather than waiting for a whole chunk.
    std::array<char, 4096> chunk{};
    while (true) {
        const ssize_t got = read(fileno(pipe), chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        onOutput({chunk.data(), static_cast<std::size_t>(got)});
    }
    const int raw = pclose(pipe);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

inline Finished RunMgpGames(const std::string& arguments, int boundSeconds = 120) {
    Finished run;
    run.status =
        RunMgpGamesWatched(arguments, boundSeconds, [&run](std::string_view piece) { run.output.append(piece); });
    return run;
}

// A port the system has free right now, for a server two runs share.
inline int FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

// A run in the background, whose output can be watched while it runs (to
// read what a second run needs from the first).
class RunningMgpGames {
public:
    RunningMgpGames(const std::string& arguments, int boundSeconds)
        : thread_([this, arguments, boundSeconds] {
              const int status = RunMgpGamesWatched(arguments, boundSeconds, [this](std::string_view piece) {
                  const std::lock_guard lock(mutex_);
                  output_.append(piece);
                  changed_.notify_all();
              });
              const std::lock_guard lock(mutex_);
              status_ = status;
              changed_.notify_all();
          }) {}
    ~RunningMgpGames() {
        if (thread_.joinable())
            thread_.join();
    }
    RunningMgpGames(const RunningMgpGames&) = delete;
    RunningMgpGames& operator=(const RunningMgpGames&) = delete;

    // The first group of `pattern` once the output shows it; nothing when the
    // run ends or `bound` passes first.
    std::optional<std::string> WaitFor(const std::regex& pattern, std::chrono::seconds bound) {
        std::unique_lock lock(mutex_);
        std::optional<std::string> found;
        changed_.wait_for(lock, bound, [&] {
            std::smatch match;
            if (std::regex_search(output_, match, pattern))
                found = match[1].str();
            return found.has_value() || status_.has_value();
        });
        return found;
    }

    // The run's result, once it has ended.
    Finished Join() {
        if (thread_.joinable())
            thread_.join();
        const std::lock_guard lock(mutex_);
        return {status_.value_or(-1), output_};
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string output_;
    std::optional<int> status_;
    std::thread thread_;  // last, so that it starts once the rest is ready
};

}  // namespace app::testing
