/*
 * Appends JSON values to a caller's buffer and reads arrays of simple strings in one pass. The
 * reader uses a table of bytes that need no handling to copy whole runs at a time, and gives up at
 * the first thing it does not cover, leaving the text to the caller.
 */
#include "JsonText.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace net::detail {

// Bytes that stand for themselves inside a text of the ASCII fast path.
constexpr std::array<bool, 256> PlainAsciiBytes() {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) {
        plain[c] = c != '"' && c != '\\';
    }
    return plain;
}
constexpr auto kPlainAscii = PlainAsciiBytes();

void AppendJson(std::string& out, const nlohmann::json& value) {
    if (value.is_string()) {
        AppendJsonString(out, value.get_ref<const std::string&>());
    } else {
        // Compact output with valid UTF-8 left unescaped; the replace handler is what keeps dump
        // from throwing on invalid bytes.
        out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

bool ParseAsciiStringArray(std::string_view text, nlohmann::json& out) {
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') {
        return false;
    }
    // Built aside and moved into out only on success, so a failure halfway leaves the caller's
    // value alone.
    nlohmann::json array = nlohmann::json::array();
    std::size_t i = 1;
    const std::size_t end = text.size() - 1;
    if (i == end) {
        out = std::move(array);
        return true;
    }
    array.get_ref<nlohmann::json::array_t&>().reserve(2);  // an event name and its one argument, mostly
    std::string value;
    while (true) {
        if (i >= end || text[i] != '"') {
            return false;
        }
        ++i;
        value.clear();
        // Start of the run not yet copied. For "a\nb" the run a is appended at the backslash, then
        // a newline character, and the run b at the closing quote.
        std::size_t clean = i;
        while (true) {
            while (i < end && kPlainAscii[static_cast<unsigned char>(text[i])]) {
                ++i;
            }
            if (i >= end) {
                return false;
            }
            const auto c = static_cast<unsigned char>(text[i]);
            if (c == '"') {
                break;
            }
            if (c != '\\') {
                return false;  // control characters and UTF-8: the general parser decides
            }
            value.append(text.data() + clean, i - clean);
            // The backslash is the last byte before the closing bracket, so the array holds no
            // character for it to escape.
            if (i + 1 >= end) {
                return false;
            }
            switch (text[i + 1]) {
                case '"':
                    value.push_back('"');
                    break;
                case '\\':
                    value.push_back('\\');
                    break;
                case '/':
                    value.push_back('/');
                    break;
                case 'n':
                    value.push_back('\n');
                    break;
                case 'r':
                    value.push_back('\r');
                    break;
                case 't':
                    value.push_back('\t');
                    break;
                case 'b':
                    value.push_back('\b');
                    break;
                case 'f':
                    value.push_back('\f');
                    break;
                default:
                    return false;  // \u escapes: the general parser decides
            }
            i += 2;
            clean = i;
        }
        value.append(text.data() + clean, i - clean);
        array.push_back(std::move(value));
        // A moved-from string has an unspecified value, so the next element starts from a fresh
        // one.
        value = std::string();
        ++i;  // the closing quote
        if (i == end) {
            out = std::move(array);
            return true;
        }
        if (text[i] != ',') {
            return false;
        }
        // A quote must follow directly: a space after the comma, or a trailing comma, makes the
        // next round return false.
        ++i;
    }
}

}  // namespace net::detail
