#pragma once
// The UTF-8 check both the WebSocket reader (text messages must be UTF-8)
// and the JSON text writer (which replaces what is not) rely on.

#include <string_view>

namespace net::detail {

// True when `text` is well-formed UTF-8: no overlong forms, surrogates or
// code points past U+10FFFF.
bool IsValidUtf8(std::string_view text);

}  // namespace net::detail
