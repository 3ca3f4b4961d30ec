/*
 * Turns text into a JSON tree and trees back into compact text. Nesting is measured on the raw
 * text first, so over-deep input is refused before any tree is built.
 */
#include "wire/JsonText.h"

#include <string>

namespace wire {

std::size_t nestingDepth(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // In "a\"[" the backslash keeps the next quote inside the string, so the bracket after
            // it is not counted.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            // Depth grows by one at a time, so this early return gives exactly limit + 1.
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

ReadResult<nlohmann::json> parseJson(std::string_view text) {
    if (nestingDepth(text) > kMaxNestingDepth) {
        return ReadError("at most " + std::to_string(kMaxNestingDepth) + " levels of nesting",
                         "deeper nesting");
    }
    nlohmann::json value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return ReadError("a JSON text", "invalid JSON");
    return value;
}

std::string writeJson(const nlohmann::ordered_json& value) {
    // The replace handler writes U+FFFD for invalid UTF-8, where the default handler would throw.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string writeJson(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace wire
