#pragma once
// The options of a subcommand that runs the module for a person or a test:
//   --headless                    no window: a software surface, on the real clock
//   --screenshot FILE --after S   one PNG after S seconds of the run, then exit 0
//   --screenshots DIR --every S   numbered PNGs every S seconds while it runs
//   --exit-after S                end the run cleanly (exit 0) after S seconds
// A screenshot or a series implies --headless: what is written is the
// software surface, whatever the machine has in the way of a display.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "engine/sdl/ScreenshotOptions.h"

namespace engine::sdl {

struct ScreenshotSeries {
    std::string folder;
    double everySeconds = 0.0;
};

struct RunRequest {
    bool headless = false;
    std::optional<ScreenshotRequest> screenshot;
    std::optional<ScreenshotSeries> series;
    std::optional<double> exitAfterSeconds;

    bool Headless() const { return headless || screenshot.has_value() || series.has_value(); }
};

class RunOptions {
public:
    // Takes these options out of `args`, leaving the rest; an error when a
    // value is missing or malformed.
    static base::Result<RunRequest> Take(std::vector<std::string_view>& args);
};

}  // namespace engine::sdl
