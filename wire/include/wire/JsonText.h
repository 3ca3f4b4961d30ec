#pragma once

// Free-form reading of a JSON text, for the places that look at a message
// before they know its record (an envelope's event name, say).
//
// Nesting is bounded: the JSON library copies and prints values recursively,
// so a hostile text of a hundred thousand brackets would otherwise exhaust
// the stack of whoever touched it later. No message of either game nests
// anywhere near the limit.

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "wire/ReadResult.h"

namespace wire {

inline constexpr std::size_t kMaxNestingDepth = 64;

// The deepest nesting of arrays and objects in the text, brackets inside
// strings not counted. Stops counting once the limit is passed.
std::size_t NestingDepth(std::string_view text, std::size_t limit = kMaxNestingDepth);

// Parses any JSON value; fails on invalid JSON and on nesting beyond the limit.
ReadResult<nlohmann::json> ParseJson(std::string_view text);

// The text of the member `key` of the object in `objectText` (the last one,
// should the key repeat), after checking the whole text. Fails when the text
// is not a JSON object or has no such member.
ReadResult<std::string_view> MemberText(std::string_view objectText, std::string_view key);

// The decoded content of the member `key`, which must hold a JSON string.
ReadResult<std::string> StringMember(std::string_view objectText, std::string_view key);

// Writes a value compactly; text that is not valid UTF-8 is replaced by
// U+FFFD, so the output is always a valid JSON text.
std::string WriteJson(const nlohmann::ordered_json& value);
std::string WriteJson(const nlohmann::json& value);

}  // namespace wire
