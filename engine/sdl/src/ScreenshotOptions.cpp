/*
 * Picks the screenshot pair out of an argument list and turns it into a request, collecting
 * everything else in order. ParseSeconds does the strict number check, which RunOptions also uses
 * for its own times.
 */
#include "engine/sdl/ScreenshotOptions.h"

#include <charconv>
#include <cmath>

namespace engine::sdl {

namespace {

// A day of game time is more than any screen needs; beyond it a typo (or a
// huge value) would keep the process busy for good.
constexpr double kMaxSeconds = 86400.0;

}  // namespace

std::optional<double> ScreenshotOptions::ParseSeconds(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end must be checked too: "2.5"
    // passes, "5s" stops at the 's' and is refused. Empty text is an error already.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // from_chars also reads "inf" and "nan", and a NaN would slip through both range comparisons.
    if (!std::isfinite(value) || value < 0.0 || value > kMaxSeconds)
        return std::nullopt;
    return value;
}

base::Result<std::optional<ScreenshotRequest>> ScreenshotOptions::Take(std::vector<std::string_view>& args) {
    std::optional<std::string> file;
    std::optional<double> after;
    std::vector<std::string_view> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg != "--screenshot" && arg != "--after") {
            rest.push_back(arg);
            continue;
        }
        if (i + 1 >= args.size())
            return base::Error(std::string(arg) + " needs a value");
        const std::string_view value = args[++i];
        if (arg == "--screenshot") {
            if (value.empty())
                return base::Error("--screenshot needs a file name");
            // A repeated option overwrites the earlier value.
            file = std::string(value);
        } else {
            after = ParseSeconds(value);
            if (!after)
                return base::Error("--after needs a number of seconds from 0 to 86400, not '" + std::string(value) +
                                   "'");
        }
    }
    // Checked after the loop because --after may come before --screenshot.
    if (after && !file)
        return base::Error("--after is only meaningful with --screenshot FILE");
    // No error can follow, so `args` changes only on success.
    args = std::move(rest);
    if (!file)
        return std::optional<ScreenshotRequest>();
    // Without --after the delay is 0 seconds, the state before any step.
    return std::optional<ScreenshotRequest>(ScreenshotRequest{*file, after.value_or(0.0)});
}

}  // namespace engine::sdl
