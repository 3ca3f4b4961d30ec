#pragma once

// UTF-8 checking shared by the reader, which refuses invalid text, and the
// writer, which replaces it.

#include <cstddef>
#include <string_view>

namespace wire {

// The length of the well-formed UTF-8 sequence that starts at `position`
// (shortest form, no surrogates, at most U+10FFFF), or 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t position);

}  // namespace wire
