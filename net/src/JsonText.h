#pragma once
// Fast paths for the JSON the games send most: texts. Writing a text escapes
// it directly (nlohmann's writer goes byte by byte, and throws on bad UTF-8,
// which must not take a connection down); reading an array of plain ASCII
// texts skips the general parser. Everything else goes through nlohmann.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/JsonString.h"

namespace net::detail {

// Appends `value` as JSON. Invalid UTF-8 in texts is replaced by U+FFFD
// rather than thrown over.
void AppendJson(std::string& out, const nlohmann::json& value);
using base::AppendJsonString;

// Parses `text` when it is exactly an array of ASCII strings with simple
// escapes, as `["res","{\"EVENT\":1}"]`. False (and `out` untouched) for
// anything else, which the caller hands to the general parser.
bool ParseAsciiStringArray(std::string_view text, nlohmann::json& out);

}  // namespace net::detail
