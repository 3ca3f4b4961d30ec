/*
 * Turns option text into checked values, with failures reported as an empty or error result
 * instead of an exception.
 */
#include "OptionValues.h"

#include <algorithm>
#include <exception>
#include <string>

namespace app {

namespace {
constexpr double kFastestTimeScale = 1e6;
}  // namespace

std::optional<double> ParseTimeScale(std::string_view text) {
    try {
        std::size_t used = 0;
        const double value = std::stod(std::string(text), &used);
        // Trailing text is refused: "1.5x" uses 3 of 4 characters. The negated comparison also
        // rejects NaN, and the upper bound rejects infinity.
        if (used != text.size() || !(value > 0) || value > kFastestTimeScale)
            return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<int> ParseInteger(std::string_view text, int lowest, int highest) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(std::string(text), &used);
        if (used != text.size() || value < lowest || value > highest)
            return std::nullopt;
        return value;
    } catch (const std::exception&) {
        // Reached when the text has no leading number or the number overflows an int.
        return std::nullopt;
    }
}

bool TakeSwitch(std::vector<std::string_view>& args, std::string_view name) { return std::erase(args, name) > 0; }

base::Result<std::vector<Flag>> FlagPairs(std::span<const std::string_view> args) {
    // An odd count means at least one argument, so back() has an element to name.
    if (args.size() % 2 != 0)
        return base::Error("missing value after " + std::string(args.back()));
    std::vector<Flag> flags;
    for (std::size_t i = 0; i < args.size(); i += 2) {
        flags.push_back({args[i], args[i + 1]});
    }
    return flags;
}

}  // namespace app
