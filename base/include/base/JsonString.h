#pragma once

// Writing a text as a JSON string, one definition for the Socket.IO layer and
// the record writer. For valid UTF-8 the output is the very text the JSON
// library prints (the fuzz targets check this). Bytes that are not valid
// UTF-8 become U+FFFD, one per byte, so the output is always valid JSON and
// a peer's bad text never takes a connection down.

#include <string>
#include <string_view>

namespace base {

// Appends the quoted, escaped text.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace base
