#include "engine/Redaction.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/HexDigit.h"

namespace engine {

namespace {

constexpr char32_t kFirstHighSurrogate = 0xD800;
constexpr char32_t kFirstLowSurrogate = 0xDC00;
constexpr char32_t kPastLowSurrogates = 0xE000;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr std::size_t kUnicodeEscapeLength = 6;  // \uXXXX

// One character of the secret: its bytes as written, and its code point when
// those bytes are one well-formed UTF-8 sequence, so that a JSON writer may
// also have spelled it as an escape.
struct SecretChar {
    std::string_view bytes;
    std::optional<char32_t> codePoint;
};

// The length of the UTF-8 sequence that `lead` starts, or 0 for a byte that
// starts none.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 0;
}

std::optional<char32_t> DecodeSequence(std::string_view bytes) {
    static constexpr unsigned char kLeadMasks[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    char32_t code = static_cast<unsigned char>(bytes[0]) & kLeadMasks[bytes.size()];
    for (std::size_t i = 1; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if ((byte & 0xC0) != 0x80)
            return std::nullopt;
        code = (code << 6) | (byte & 0x3F);
    }
    const bool surrogate = code >= kFirstHighSurrogate && code < kPastLowSurrogates;
    if (code < kSmallest[bytes.size()] || code > kLastCodePoint || surrogate)
        return std::nullopt;
    return code;
}

std::vector<SecretChar> SplitSecret(std::string_view secret) {
    std::vector<SecretChar> chars;
    for (std::size_t at = 0; at < secret.size();) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(secret[at]));
        if (length != 0 && at + length <= secret.size()) {
            const std::string_view bytes = secret.substr(at, length);
            if (const auto code = DecodeSequence(bytes)) {
                chars.push_back({bytes, code});
                at += length;
                continue;
            }
        }
        chars.push_back({secret.substr(at, 1), std::nullopt});  // a stray byte stands for itself only
        ++at;
    }
    return chars;
}

std::optional<char32_t> HexValue(std::string_view digits) {
    char32_t value = 0;
    for (const char c : digits) {
        const int digit = base::HexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        value = value << 4 | static_cast<char32_t>(digit);
    }
    return value;
}

// The UTF-16 code unit of a \uXXXX escape at `at`.
std::optional<char32_t> UnicodeEscapeAt(std::string_view text, std::size_t at) {
    if (at + kUnicodeEscapeLength > text.size() || text[at] != '\\' || text[at + 1] != 'u')
        return std::nullopt;
    return HexValue(text.substr(at + 2, kUnicodeEscapeLength - 2));
}

std::optional<char32_t> ShortEscape(char letter) {
    switch (letter) {
        case '"':
            return U'"';
        case '\\':
            return U'\\';
        case '/':
            return U'/';
        case 'b':
            return U'\b';
        case 'f':
            return U'\f';
        case 'n':
            return U'\n';
        case 'r':
            return U'\r';
        case 't':
            return U'\t';
        default:
            return std::nullopt;
    }
}

// Where an escape at `at` that spells `code` ends, if one does: a two-letter
// escape, \uXXXX in either case of hex digits, or a surrogate pair of them for
// a code point beyond the first plane.
std::optional<std::size_t> EscapeEnd(std::string_view text, std::size_t at, char32_t code) {
    if (at + 1 >= text.size() || text[at] != '\\')
        return std::nullopt;
    if (ShortEscape(text[at + 1]) == code)
        return at + 2;
    const auto unit = UnicodeEscapeAt(text, at);
    if (!unit)
        return std::nullopt;
    if (code < kFirstSupplementary)
        return *unit == code ? std::optional(at + kUnicodeEscapeLength) : std::nullopt;
    const char32_t offset = code - kFirstSupplementary;
    const auto low = UnicodeEscapeAt(text, at + kUnicodeEscapeLength);
    if (*unit != kFirstHighSurrogate + (offset >> 10) || low != kFirstLowSurrogate + (offset & 0x3FF))
        return std::nullopt;
    return at + 2 * kUnicodeEscapeLength;
}

// The end of the longest spelling of the whole secret that starts at `start`.
// A character may have two spellings that start alike (a backslash written as
// itself or as "\\"), so every way through is followed at once.
std::optional<std::size_t> MatchEnd(std::string_view text, std::size_t start, const std::vector<SecretChar>& secret) {
    std::vector<std::size_t> ends{start};
    std::vector<std::size_t> next;
    for (const SecretChar& c : secret) {
        next.clear();
        for (const std::size_t at : ends) {
            if (text.substr(at, c.bytes.size()) == c.bytes)
                next.push_back(at + c.bytes.size());
            if (c.codePoint) {
                if (const auto end = EscapeEnd(text, at, *c.codePoint))
                    next.push_back(*end);
            }
        }
        if (next.empty())
            return std::nullopt;
        std::sort(next.begin(), next.end());
        next.erase(std::unique(next.begin(), next.end()), next.end());
        ends.swap(next);
    }
    return ends.back();
}

}  // namespace

std::string RedactSecret(std::string_view text, std::string_view secret) {
    if (secret.empty())
        return std::string(text);
    const std::vector<SecretChar> chars = SplitSecret(secret);
    const char first = secret.front();
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const bool mayStart = text[at] == first || text[at] == '\\';
        const auto end = mayStart ? MatchEnd(text, at, chars) : std::nullopt;
        if (end) {
            out.append(kRedactedMark);
            at = *end;
        } else {
            out.push_back(text[at++]);
        }
    }
    return out;
}

}  // namespace engine
