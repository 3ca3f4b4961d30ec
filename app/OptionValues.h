#pragma once
// Reading the values of command-line options. A value reader returns nothing
// when the whole text is not a value in range: its caller knows the option and
// says what it takes.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace app {

// A time scale: above 0, at most a million.
std::optional<double> ParseTimeScale(std::string_view text);

// A decimal integer from `lowest` to `highest`.
std::optional<int> ParseInteger(std::string_view text, int lowest, int highest);

// Takes every `name` (an option without a value) out of `args`; whether there was one.
bool TakeSwitch(std::vector<std::string_view>& args, std::string_view name);

// One "--name value" option.
struct Flag {
    std::string_view name;
    std::string_view value;
};

// The options of a command line, each a name and its value; an error when the
// last name has no value.
base::Result<std::vector<Flag>> FlagPairs(std::span<const std::string_view> args);

}  // namespace app
