#pragma once
// Rich text: plain text with the markup tags <color=...>, <b> and <size=...>
// (each closed by its </...> tag, nested freely). A tag that is not one of these,
// or that is malformed, stays in the text as written, and an unclosed tag simply
// lasts to the end, so no input is ever lost.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"

namespace engine::ui {

// A stretch of text in one style.
struct TextRun {
    std::string text;
    Color color;
    int size = 0;
    bool bold = false;
    bool colorFromTag = false;  // the colour was set by a tag, not inherited

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

class RichText {
public:
    // Runs in reading order; neighbours of the same style are merged.
    static std::vector<TextRun> Parse(std::string_view markup, Color baseColor, int baseSize, bool baseBold = false);
    // The text without its tags, as a player reads it.
    static std::string StripTags(std::string_view markup);
};

}  // namespace engine::ui
