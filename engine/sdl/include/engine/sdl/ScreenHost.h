#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/RunOptions.h"
#include "engine/sdl/ScreenshotOptions.h"

namespace engine {
class Runtime;
}
namespace engine::ui {
class SceneRenderer;
}

namespace engine::sdl {

// Runs a screen of the app on SDL: either in a window until the player closes
// it, or headless on a software surface (asked for, or implied by a
// screenshot or a series of them). A headless run ends once its screenshot
// is written, at `exitAfterSeconds`, or when the app asks to quit; it draws
// only the frames it writes, since the software surface costs tens of
// milliseconds a frame. Audio plays through SDL2_mixer (silent when no device
// opens). `setup` builds the scenes; `poll` (for instance the network's poll)
// runs at the start of every frame.
class ScreenHost {
public:
    struct Options {
        std::string title = "mgp-games";
        render::PixelSize size{540, 960};
        std::optional<ScreenshotRequest> screenshot;
        // Numbered PNGs (frame-00001.png, ...) every so many seconds.
        std::optional<ScreenshotSeries> series;
        std::optional<double> exitAfterSeconds;
        bool headless = false;
        // The clock a headless run counts on: virtual for a screen that only
        // shows itself (the same picture every time), real for the module
        // against a live server, whose timers run on the wall clock.
        ClockMode headlessClock = ClockMode::Virtual;
        std::function<void()> poll;
        // What Escape (the back button) does; by default it closes the window.
        std::function<void(Runtime&)> back;
    };
    using Setup = std::function<void(Runtime&, ui::SceneRenderer&)>;

    // Copies the command line's choices into `options`.
    static void Apply(const RunRequest& request, Options& options);

    // The process exit status: 0 on success, 1 when SDL, the font or the PNG fails.
    static int Run(const Options& options, const Setup& setup);
};

}  // namespace engine::sdl
