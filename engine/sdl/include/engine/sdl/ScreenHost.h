#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/sdl/ScreenshotOptions.h"

namespace engine {
class Runtime;
}
namespace engine::ui {
class SceneRenderer;
}

namespace engine::sdl {

// Runs a screen of the app on SDL: either in a window until the player closes
// it, or, for a screenshot request, headless on the virtual clock for the
// requested seconds of game time, then writes the frame as a PNG. Audio plays
// through SDL2_mixer (silent when no device opens). `setup` builds the scenes;
// `poll` (for instance the network's poll) runs at the start of every frame.
class ScreenHost {
public:
    struct Options {
        std::string title = "mgp-games";
        render::PixelSize size{540, 960};
        std::optional<ScreenshotRequest> screenshot;
        std::function<void()> poll;
        // What Escape (the back button) does; by default it closes the window.
        std::function<void(Runtime&)> back;
    };
    using Setup = std::function<void(Runtime&, ui::SceneRenderer&)>;

    // The process exit status: 0 on success, 1 when SDL, the font or the PNG fails.
    static int Run(const Options& options, const Setup& setup);
};

}  // namespace engine::sdl
