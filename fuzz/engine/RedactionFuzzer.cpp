// A secret must leave a log line in every JSON spelling a writer may give it.
// The input is a secret, a choice of spelling for each of its characters, and
// a text around it; the redacted text must hold no spelling of the secret any
// more (redacting it again changes nothing), and the spelling put in is gone.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Redaction.h"

namespace {

constexpr std::size_t kLongestSecret = 48;

// One JSON spelling of an ASCII character: `choice` picks as itself, its
// two-letter escape when it has one, or \u00XX in lower or upper case.
std::string Spell(char c, std::uint8_t choice) {
    const char* shortEscape = nullptr;
    switch (c) {
        case '"':
            shortEscape = "\\\"";
            break;
        case '\\':
            shortEscape = "\\\\";
            break;
        case '/':
            shortEscape = "\\/";
            break;
        case '\n':
            shortEscape = "\\n";
            break;
        case '\t':
            shortEscape = "\\t";
            break;
        default:
            break;
    }
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 || choice % 4 == 0)
        return std::string(1, c);  // bytes beyond ASCII stay as they are
    if (choice % 4 == 1 && shortEscape != nullptr)
        return shortEscape;
    char escaped[7];
    std::snprintf(escaped, sizeof escaped, choice % 2 == 0 ? "\\u%04x" : "\\u%04X", byte);
    return escaped;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::size_t length = 1 + data[0] % kLongestSecret;
    if (size < 1 + 2 * length)
        return 0;
    const std::string_view secret(reinterpret_cast<const char*>(data + 1), length);
    // A secret made of the mark's own character could be made again by the marks.
    if (secret.find('*') != std::string_view::npos)
        return 0;
    std::string spelled;
    for (std::size_t i = 0; i < length; ++i)
        spelled += Spell(secret[i], data[1 + length + i]);
    const std::string_view around(reinterpret_cast<const char*>(data + 1 + 2 * length), size - 1 - 2 * length);
    const std::string text =
        std::string(around.substr(0, around.size() / 2)) + spelled + std::string(around.substr(around.size() / 2));

    const std::string once = engine::RedactSecret(text, secret);
    if (engine::RedactSecret(once, secret) != once)
        std::abort();  // a spelling survived
    if (once.find(spelled) != std::string::npos)
        std::abort();
    return 0;
}
