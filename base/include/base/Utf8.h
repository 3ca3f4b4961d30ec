#pragma once

// UTF-8 checking, one definition for every layer: the WebSocket reader
// refuses text that is not UTF-8, the record reader refuses it in strings,
// and the JSON writers replace it.

#include <cstddef>
#include <string_view>

namespace base {

// The length of the well-formed UTF-8 sequence that starts at `position`
// (shortest form, no surrogates, at most U+10FFFF), or 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t position);

// True when the whole text is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

}  // namespace base
