#pragma once

// Appending JSON tokens to a text, for the record writer. For valid UTF-8
// the output is the very text the JSON library prints for the same values
// (the fuzz target checks this), only without building a JSON tree first.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/JsonString.h"

namespace wire {

// A quoted, escaped string (bytes that are not valid UTF-8 become U+FFFD),
// the one writer of JSON strings every layer shares.
using base::AppendJsonString;

void AppendJsonNumber(std::string& out, std::int64_t value);

// As the JSON library prints doubles: shortest round-trip digits, "2.0" for
// whole numbers, null for NaN and the infinities.
void AppendJsonNumber(std::string& out, double value);

}  // namespace wire
