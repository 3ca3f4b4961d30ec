#pragma once
// Reading the values of command-line options; each returns nothing when the
// whole text is not a value in range.

#include <optional>
#include <string_view>

namespace app {

// A time scale: above 0, at most a million.
std::optional<double> ParseTimeScale(std::string_view text);

// A decimal integer from `lowest` to `highest`.
std::optional<int> ParseInteger(std::string_view text, int lowest, int highest);

}  // namespace app
