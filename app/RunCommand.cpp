// `mgp-games run --data JSON | --data-file FILE [--result-file FILE]
//                [--headless] [--screenshot FILE --after SECONDS]
//                [--screenshots DIR --every SECONDS] [--exit-after SECONDS] [--autoplay] [--dashboard]`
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
    " [--screenshots DIR --every SECONDS] [--exit-after SECONDS] [--autoplay] [--dashboard]";

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The launch the options make, or why they make none.
base::Result<ModuleLaunch> ParseOptions(Args args) {
    std::vector<std::string_view> rest(args.begin(), args.end());
    ModuleLaunch options;
    options.command = "run";
    auto screen = engine::sdl::RunOptions::Take(rest);
    if (!screen)
        return screen.error();
    options.screen = *std::move(screen);
    options.autoplay = TakeSwitch(rest, "--autoplay");
    options.dashboard = TakeSwitch(rest, "--dashboard");
    const auto flags = FlagPairs(rest);
    if (!flags)
        return flags.error();
    for (const auto& [flag, text] : *flags) {
        const std::string value(text);
        if (flag == "--data" || flag == "--data-file") {
            if (options.data)
                return base::Error("give the configuration once, with --data or --data-file");
            options.data = flag == "--data" ? std::optional<std::string>(value) : ReadFile(value);
            if (!options.data)
                return base::Error("cannot read " + value);
        } else if (flag == "--result-file") {
            options.resultFile = value;
        } else {
            return base::Error("unknown option " + std::string(flag));
        }
    }
    return options;
}

}  // namespace

int RunModule(Args args) {
    const auto options = ParseOptions(args);
    if (!options) {
        std::fprintf(stderr, "run: %s\n%s\n", options.error().Message().c_str(), kUsage);
        return kBadOptions;
    }
    return LaunchModule(*options);
}

}  // namespace app
