#pragma once

// The value of one hexadecimal digit, in either case: the colour texts, the
// JSON reader's \u escapes and the log's redaction all read them.

namespace base {

// 0 to 15, or -1 when `c` is no hexadecimal digit.
constexpr int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace base
