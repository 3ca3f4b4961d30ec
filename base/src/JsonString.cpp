#include "base/JsonString.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "base/Utf8.h"

namespace base {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";
constexpr std::uint8_t kUnicodeEscapeLength = 6;  // \u00XX

// How many bytes each byte takes inside a JSON string: 1 as it is, 2 for the
// short escapes, 6 for the other control characters.
constexpr std::array<std::uint8_t, 256> EscapedLengths() {
    std::array<std::uint8_t, 256> lengths{};
    for (int c = 0; c < 256; ++c)
        lengths[c] = c < 0x20 ? kUnicodeEscapeLength : 1;
    for (const unsigned char c : {'"', '\\', '\n', '\r', '\t', '\b', '\f'})
        lengths[c] = 2;
    return lengths;
}
constexpr auto kEscapedLength = EscapedLengths();

char* WriteEscape(char* to, unsigned char c) {
    *to++ = '\\';
    switch (c) {
        case '"':
            *to++ = '"';
            return to;
        case '\\':
            *to++ = '\\';
            return to;
        case '\n':
            *to++ = 'n';
            return to;
        case '\r':
            *to++ = 'r';
            return to;
        case '\t':
            *to++ = 't';
            return to;
        case '\b':
            *to++ = 'b';
            return to;
        case '\f':
            *to++ = 'f';
            return to;
        default:
            break;
    }
    *to++ = 'u';
    *to++ = '0';
    *to++ = '0';
    *to++ = kHexDigits[c >> 4];
    *to++ = kHexDigits[c & 0x0F];
    return to;
}

// The slow path, for text with bytes that are not valid UTF-8.
void AppendReplacingInvalid(std::string& out, std::string_view text) {
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (kEscapedLength[c] == 1) {
                out += static_cast<char>(c);
            } else {
                char escaped[kUnicodeEscapeLength];
                out.append(escaped, static_cast<std::size_t>(WriteEscape(escaped, c) - escaped));
            }
            ++i;
        } else if (const std::size_t length = Utf8SequenceLength(text, i); length > 0) {
            out.append(text.data() + i, length);
            i += length;
        } else {
            out += kReplacementCharacter;
            ++i;
        }
    }
    out += '"';
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    // One pass sizes the result and tells whether UTF-8 needs checking; the
    // common text with nothing to escape is then a single copy.
    std::size_t length = 0;
    unsigned char high = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        length += kEscapedLength[byte];
        high |= byte;
    }
    if (high >= 0x80 && !IsValidUtf8(text)) {
        AppendReplacingInvalid(out, text);
        return;
    }
    const std::size_t at = out.size();
    out.resize(at + length + 2);
    char* to = out.data() + at;
    *to++ = '"';
    if (length == text.size()) {
        to = std::copy(text.begin(), text.end(), to);
    } else {
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (kEscapedLength[byte] == 1)
                *to++ = c;
            else
                to = WriteEscape(to, byte);
        }
    }
    *to = '"';
}

}  // namespace base
