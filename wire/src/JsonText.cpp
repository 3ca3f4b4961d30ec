/*
 * Converts JSON text to library values and back, and picks single members out of an object's text
 * without building a tree. ParseJson vets the text before handing it to the JSON library.
 * MemberText walks one object with a JsonCursor and returns a view rather than a copy, which
 * StringMember decodes into a string of its own. Failed reads come back as ReadError values, not
 * exceptions.
 */
#include "wire/JsonText.h"

#include <string>

#include "wire/JsonCursor.h"

namespace wire {

// Counts open brackets in one pass without checking that they pair up. `[{"a":"]"}]` gives 2,
// because the bracket inside the string is skipped. The scan stops as soon as the limit is passed,
// so a larger result means "too deep", not the true depth.
std::size_t NestingDepth(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // A backslash protects just the next character: in `\\"` the second backslash clears
            // the flag, so the quote ends the string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest)
                deepest = depth;
            if (deepest > limit)
                return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The depth check above keeps a stray closing bracket from wrapping the unsigned
            // counter.
            --depth;
        }
    }
    return deepest;
}

ReadResult<nlohmann::json> ParseJson(std::string_view text) {
    if (NestingDepth(text) > kMaxNestingDepth) {
        return ReadError("at most " + std::to_string(kMaxNestingDepth) + " levels of nesting", "deeper nesting");
    }
    // The JSON library stops at a NUL byte as if the text ended there; no JSON
    // text holds one, so a text that does is refused whole.
    if (text.find('\0') != std::string_view::npos)
        return ReadError("a JSON text", "a NUL byte");
    nlohmann::json value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded())
        return ReadError("a JSON text", "invalid JSON");
    return value;
}

ReadResult<std::string_view> MemberText(std::string_view objectText, std::string_view key) {
    JsonCursor cursor(objectText);
    const JsonKind kind = cursor.Peek();
    if (kind != JsonKind::Object) {
        if (kind != JsonKind::Invalid)
            return ReadError("object", JsonKindName(kind));
        cursor.SkipValue();
        return ReadError("a JSON text", cursor.Failure());
    }
    std::string_view member;
    bool found = false;
    cursor.BeginObject();
    while (cursor.NextMember()) {
        const bool wanted = cursor.Key() == key;
        // Peek moves past whitespace, so that start marks the first character of the value.
        cursor.Peek();
        const std::size_t start = cursor.Position();
        if (!cursor.SkipValue())
            break;
        // The walk goes on after a match: a later duplicate replaces the earlier one, and the rest
        // of the object must still be valid.
        if (wanted) {
            member = cursor.TextSince(start);
            found = true;
        }
    }
    if (!cursor.AtEnd())
        return ReadError("a JSON text", cursor.Failure());
    if (!found)
        return ReadError("a \"" + std::string(key) + "\" key", "none");
    return member;
}

ReadResult<std::string> StringMember(std::string_view objectText, std::string_view key) {
    ReadResult<std::string_view> member = MemberText(objectText, key);
    if (!member)
        return member.error();
    JsonCursor cursor(*member);
    std::string value;
    if (cursor.Peek() != JsonKind::String) {
        ReadError error("string", JsonKindName(cursor.Peek()));
        error.PrependKey(key);
        return error;
    }
    cursor.ReadString(value);
    return value;
}

// The replace handler writes U+FFFD for invalid UTF-8, where the default handler would throw.
std::string WriteJson(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string WriteJson(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace wire
