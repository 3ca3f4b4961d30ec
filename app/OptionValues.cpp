#include "OptionValues.h"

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
        if (used != text.size() || !(value > 0) || value > kFastestTimeScale) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<int> ParseInteger(std::string_view text, int lowest, int highest) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(std::string(text), &used);
        if (used != text.size() || value < lowest || value > highest) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace app
