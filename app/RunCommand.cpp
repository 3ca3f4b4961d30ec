// `mgp-games run --data JSON | --data-file FILE [--result-file FILE]
//                [--headless] [--screenshot FILE --after SECONDS]
//                [--screenshots DIR --every SECONDS] [--exit-after SECONDS] [--autoplay]`
//
// The desktop stands in for the host application (ModuleLaunch): the launch
// text becomes the Intent's extra "data", and when the module finishes its
// result extra is printed as one line. Exit status: that of LaunchModule, or 2
// for bad options.
#include "RunCommand.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ModuleLaunch.h"
#include "OptionValues.h"
#include "engine/sdl/RunOptions.h"

namespace app {

namespace {

constexpr int kBadOptions = 2;
constexpr const char* kUsage =
    "usage: mgp-games run --data JSON | --data-file FILE [--result-file FILE] [--headless] [--screenshot FILE --after "
    "SECONDS]"
    " [--screenshots DIR --every SECONDS] [--exit-after SECONDS] [--autoplay]";

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Nothing, with `error` set, when the options do not make a launch.
std::optional<ModuleLaunch> ParseOptions(Args args, std::string& error) {
    std::vector<std::string_view> rest(args.begin(), args.end());
    ModuleLaunch options;
    options.command = "run";
    options.screen = engine::sdl::RunOptions::Take(rest, error);
    if (!error.empty())
        return std::nullopt;
    options.autoplay = TakeSwitch(rest, "--autoplay");
    const auto flags = FlagPairs(rest, error);
    if (!flags)
        return std::nullopt;
    for (const auto& [flag, text] : *flags) {
        const std::string value(text);
        if (flag == "--data" || flag == "--data-file") {
            if (options.data) {
                error = "give the configuration once, with --data or --data-file";
                return std::nullopt;
            }
            options.data = flag == "--data" ? std::optional<std::string>(value) : ReadFile(value);
            if (!options.data) {
                error = "cannot read " + value;
                return std::nullopt;
            }
        } else if (flag == "--result-file") {
            options.resultFile = value;
        } else {
            error = "unknown option " + std::string(flag);
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace

int RunModule(Args args) {
    std::string error;
    const auto options = ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "run: %s\n%s\n", error.c_str(), kUsage);
        return kBadOptions;
    }
    return LaunchModule(*options);
}

}  // namespace app
