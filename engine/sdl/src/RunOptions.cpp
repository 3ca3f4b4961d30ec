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

bool TakeValue(std::vector<std::string_view>& args, std::size_t& i, std::string_view name, std::string_view& value,
               std::string& error) {
    if (i + 1 >= args.size()) {
        error = std::string(name) + " needs a value";
        return false;
    }
    value = args[++i];
    return true;
}

std::optional<double> Seconds(std::string_view name, std::string_view value, std::string& error) {
    auto seconds = ScreenshotOptions::ParseSeconds(value);
    if (!seconds)
        error = std::string(name) + " needs a number of seconds from 0 to 86400, not '" + std::string(value) + "'";
    return seconds;
}

}  // namespace

RunRequest RunOptions::Take(std::vector<std::string_view>& args, std::string& error) {
    RunRequest request;
    request.screenshot = ScreenshotOptions::Take(args, error);
    if (!error.empty())
        return {};
    Parsed parsed;
    std::vector<std::string_view> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        std::string_view value;
        if (arg == "--headless") {
            parsed.headless = true;
        } else if (arg == "--screenshots") {
            if (!TakeValue(args, i, arg, value, error))
                return {};
            if (value.empty()) {
                error = "--screenshots needs a folder";
                return {};
            }
            parsed.folder = std::string(value);
        } else if (arg == "--every" || arg == "--exit-after") {
            if (!TakeValue(args, i, arg, value, error))
                return {};
            const auto seconds = Seconds(arg, value, error);
            if (!seconds)
                return {};
            (arg == "--every" ? parsed.every : parsed.exitAfter) = *seconds;
        } else {
            rest.push_back(arg);
        }
    }
    if (parsed.folder.has_value() != parsed.every.has_value()) {
        error = "--screenshots DIR and --every SECONDS go together";
        return {};
    }
    if (parsed.every && *parsed.every <= 0.0) {
        error = "--every needs a positive number of seconds";
        return {};
    }
    request.headless = parsed.headless;
    if (parsed.folder)
        request.series = ScreenshotSeries{*parsed.folder, *parsed.every};
    request.exitAfterSeconds = parsed.exitAfter;
    args = std::move(rest);
    return request;
}

}  // namespace engine::sdl
