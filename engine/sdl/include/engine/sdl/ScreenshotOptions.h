#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace engine::sdl {

// A request to render a screen headlessly: advance `afterSeconds` of game time,
// write the frame to `file` as a PNG and exit.
struct ScreenshotRequest {
    std::string file;
    double afterSeconds = 0.0;
};

// The "--screenshot FILE --after SECONDS" options that every subcommand showing
// a screen accepts.
class ScreenshotOptions {
public:
    // Takes the two options (in either order) out of `args`, leaving the rest.
    // No request when neither is given; an error (and `args` untouched) when a
    // value is missing or malformed, or --after comes without --screenshot.
    static base::Result<std::optional<ScreenshotRequest>> Take(std::vector<std::string_view>& args);
    // A number of seconds from 0 to a day, as these options take them.
    static std::optional<double> ParseSeconds(std::string_view text);
};

}  // namespace engine::sdl
