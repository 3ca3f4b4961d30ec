/*
 * Appends JSON strings and numbers to the end of a buffer owned by the caller. Strings are quoted,
 * escaped and checked as UTF-8 on the way, so malformed text still gives valid JSON. Commas,
 * colons and brackets are left to the caller.
 */
#include "wire/JsonAppend.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "wire/Utf8.h"

namespace wire {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

void AppendEscape(std::string& out, unsigned char c) {
    switch (c) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\b':
            out += "\\b";
            return;
        case '\f':
            out += "\\f";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            break;
    }
    out += "\\u00";
    out += kHexDigits[c >> 4];
    out += kHexDigits[c & 0x0F];
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        // Copy the plain run in one go: most texts need no escape at all.
        const std::size_t runStart = i;
        while (i < text.size()) {
            // Without the cast, bytes from 0x80 up would be negative where char is signed and
            // would pass for control characters.
            const auto c = static_cast<unsigned char>(text[i]);
            if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80)
                break;
            ++i;
        }
        out.append(text.data() + runStart, i - runStart);
        if (i >= text.size())
            break;

        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            AppendEscape(out, c);
            ++i;
        } else if (const std::size_t length = Utf8SequenceLength(text, i); length > 0) {
            out.append(text.data() + i, length);
            i += length;
        } else {
            // One replacement per bad byte, then the scan goes on at the very next byte, so valid
            // text after it is kept.
            out += kReplacementCharacter;
            ++i;
        }
    }
    out += '"';
}

void AppendJsonNumber(std::string& out, std::int64_t value) {
    // The longest value, the minimum of int64, takes 20 characters, so to_chars cannot run out of
    // room.
    char digits[24];
    const auto printed = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, printed.ptr);
}

// NaN and infinities have no JSON number; the library prints them as null.
void AppendJsonNumber(std::string& out, double value) {
    // Rare in messages, so the JSON library's own printing is used as it is.
    out += nlohmann::json(value).dump();
}

}  // namespace wire
