#include "JsonText.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "Utf8.h"

namespace net::detail {

// How many bytes each byte takes inside a JSON text: 1 as it is, 2 for the
// short escapes, 6 for the other control characters (\u00XX).
constexpr std::array<std::uint8_t, 256> EscapedLengths() {
    std::array<std::uint8_t, 256> lengths{};
    for (int c = 0; c < 256; ++c) {
        lengths[c] = c < 0x20 ? 6 : 1;
    }
    for (const unsigned char c : {'"', '\\', '\n', '\r', '\t', '\b', '\f'}) {
        lengths[c] = 2;
    }
    return lengths;
}
constexpr auto kEscapedLength = EscapedLengths();

// Bytes that stand for themselves inside a text of the ASCII fast path.
constexpr std::array<bool, 256> PlainAsciiBytes() {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) {
        plain[c] = c != '"' && c != '\\';
    }
    return plain;
}
constexpr auto kPlainAscii = PlainAsciiBytes();

void AppendJsonString(std::string& out, std::string_view text) {
    static const char* hex = "0123456789abcdef";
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
        out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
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
            if (kEscapedLength[byte] == 1) {
                *to++ = c;
                continue;
            }
            *to++ = '\\';
            switch (byte) {
                case '"':
                    *to++ = '"';
                    break;
                case '\\':
                    *to++ = '\\';
                    break;
                case '\n':
                    *to++ = 'n';
                    break;
                case '\r':
                    *to++ = 'r';
                    break;
                case '\t':
                    *to++ = 't';
                    break;
                case '\b':
                    *to++ = 'b';
                    break;
                case '\f':
                    *to++ = 'f';
                    break;
                default:
                    *to++ = 'u';
                    *to++ = '0';
                    *to++ = '0';
                    *to++ = hex[byte >> 4];
                    *to++ = hex[byte & 15];
            }
        }
    }
    *to = '"';
}

void AppendJson(std::string& out, const nlohmann::json& value) {
    if (value.is_string()) {
        AppendJsonString(out, value.get_ref<const std::string&>());
    } else {
        out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

bool ParseAsciiStringArray(std::string_view text, nlohmann::json& out) {
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') {
        return false;
    }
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
        value = std::string();
        ++i;  // the closing quote
        if (i == end) {
            out = std::move(array);
            return true;
        }
        if (text[i] != ',') {
            return false;
        }
        ++i;
    }
}

}  // namespace net::detail
