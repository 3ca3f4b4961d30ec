#pragma once
// Hosting the module on the desktop, shared by `mgp-games run` and `play`:
// the launch text becomes the Intent's extra "data", the launcher scene
// starts, and the module runs until it returns its result, the window closes
// or the screenshot is taken. Headless runs keep the wall clock, so that a
// live server's timers and the module's agree.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/sdl/RunOptions.h"

namespace app {

struct ModuleLaunch {
    std::string_view command;  // names the subcommand in its error lines
    std::optional<std::string> data;
    std::optional<std::filesystem::path> resultFile;
    engine::sdl::RunRequest screen;  // window or headless, screenshots, exit time
    bool autoplay = false;           // the game plays the local seat by itself
    int autoplayRematches = 0;       // result boards on which that autoplay asks for a rematch
    bool dashboard = false;          // the Ludo scene starts on its dashboard, unconnected
    double timeScale = 1.0;          // the game clock's pace, the same as the server's
};

// Exit status: 0 once the module has returned its result, or a screenshot was
// taken, the exit time came or the window closed while a game was loading or
// running; 3 when the
// launch configuration is missing or unreadable, or names no usable scene
// bundle; 1 when the screen or the result file fails.
int LaunchModule(const ModuleLaunch& launch);

}  // namespace app
