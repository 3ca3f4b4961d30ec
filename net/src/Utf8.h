#pragma once
// The UTF-8 check both the WebSocket reader (text messages must be UTF-8)
// and the JSON text writer (which replaces what is not) rely on: the one
// definition every layer shares.

#include "base/Utf8.h"

namespace net::detail {

using base::IsValidUtf8;

}  // namespace net::detail
