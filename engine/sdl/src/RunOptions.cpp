/*
 * Reads the run options from a command line in two passes: ScreenshotOptions::Take removes its
 * pair first, then a loop sorts what remains into known options and leftovers. Rules that tie
 * options together are checked after the loop, so the options may come in any order.
 */
#include "engine/sdl/RunOptions.h"

namespace engine::sdl {

namespace {

// The options after the screenshot pair, each a name and at most one value.
struct Parsed {
    bool headless = false;
    std::optional<std::string> folder;
    std::optional<double> every;
    std::optional<double> exitAfter;
};

// The value after the option at `i`, moving `i` onto it.
base::Result<std::string_view> TakeValue(const std::vector<std::string_view>& args, std::size_t& i) {
    // Whatever follows is taken as the value, even another option: "--every --headless" yields
    // "--headless", which Seconds then refuses.
    if (i + 1 >= args.size())
        return base::Error(std::string(args[i]) + " needs a value");
    return args[++i];
}

base::Result<double> Seconds(std::string_view name, std::string_view value) {
    const auto seconds = ScreenshotOptions::ParseSeconds(value);
    if (!seconds)
        return base::Error(std::string(name) + " needs a number of seconds from 0 to 86400, not '" +
                           std::string(value) + "'");
    return *seconds;
}

}  // namespace

base::Result<RunRequest> RunOptions::Take(std::vector<std::string_view>& args) {
    // Both passes work on a copy, so an error return leaves the caller's `args` as they were.
    std::vector<std::string_view> rest = args;
    auto screenshot = ScreenshotOptions::Take(rest);
    if (!screenshot)
        return screenshot.error();
    Parsed parsed;
    std::vector<std::string_view> unknown;
    // TakeValue moves `i` onto the value and the loop then steps past it: "x --every 2
    // --screenshots out" leaves only "x". A repeated option keeps its last value.
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const std::string_view arg = rest[i];
        if (arg == "--headless") {
            parsed.headless = true;
        } else if (arg == "--screenshots") {
            const auto value = TakeValue(rest, i);
            if (!value)
                return value.error();
            if (value->empty())
                return base::Error("--screenshots needs a folder");
            parsed.folder = std::string(*value);
        } else if (arg == "--every" || arg == "--exit-after") {
            const auto value = TakeValue(rest, i);
            if (!value)
                return value.error();
            const auto seconds = Seconds(arg, *value);
            if (!seconds)
                return seconds.error();
            (arg == "--every" ? parsed.every : parsed.exitAfter) = *seconds;
        } else {
            unknown.push_back(arg);
        }
    }
    // The two differ exactly when one of the pair was given without the other.
    if (parsed.folder.has_value() != parsed.every.has_value())
        return base::Error("--screenshots DIR and --every SECONDS go together");
    // ParseSeconds accepts 0, but a series with a zero period would never move its next due time
    // forward, and SeriesWriter's catch-up loop would not end.
    if (parsed.every && *parsed.every <= 0.0)
        return base::Error("--every needs a positive number of seconds");
    RunRequest request;
    request.screenshot = *std::move(screenshot);
    request.headless = parsed.headless;
    if (parsed.folder)
        request.series = ScreenshotSeries{*parsed.folder, *parsed.every};
    request.exitAfterSeconds = parsed.exitAfter;
    // Past the last error return, the caller gets the unrecognised arguments back in their
    // original order.
    args = std::move(unknown);
    return request;
}

}  // namespace engine::sdl
