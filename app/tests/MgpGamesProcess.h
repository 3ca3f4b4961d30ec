#pragma once
// Runs the real executable headless, as a newcomer would, and collects what it
// printed and how it exited.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace app::testing {

struct Finished {
    int status = -1;
    std::string output;  // standard output and standard error, interleaved
};

// Bounded, so that a hung run fails its test instead of stalling it.
inline Finished RunMgpGames(const std::string& arguments) {
    const std::string command =
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 120 \"" MGP_GAMES_EXE "\" " + arguments + " 2>&1";
    Finished run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    std::array<char, 4096> chunk{};
    while (const std::size_t read = std::fread(chunk.data(), 1, chunk.size(), pipe)) {
        run.output.append(chunk.data(), read);
    }
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

}  // namespace app::testing
