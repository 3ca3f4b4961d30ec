/*
 * Splits markup with color, b and size tags into runs of evenly styled text. Parse scans for angle
 * brackets and passes the text between them to ApplyTag, which changes the current style and keeps
 * a stack of open tags; Append then emits text in the style of that moment. Tags that are not
 * understood stay in the text. StripTags goes through the same parser, so both agree on what
 * counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <optional>

#include "engine/render/Colors.h"

namespace engine::ui {

namespace {

// Font sizes a tag may ask for; beyond these a label would be unreadable or
// need textures larger than a renderer accepts.
constexpr int kMinTagSize = 1;
constexpr int kMaxTagSize = 512;

enum class TagKind { Color, Bold, Size };

struct Style {
    Color color;
    int size;
    bool bold;
    // Kept apart from the colour itself, because Text draws tagged runs in their own colour and
    // other runs in the label's, even where the two are equal.
    bool colorFromTag;
};

// Holds the whole style from before the tag, although closing it restores just the part that
// belongs to its kind.
struct OpenTag {
    TagKind kind;
    Style previous;
};

std::optional<int> ParseSize(std::string_view value) {
    int size = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    // The number must fill the whole value: "12px" stops early and an empty value gives an error
    // code. 0 and 513 then fail the range check.
    if (error != std::errc() || end != value.data() + value.size())
        return std::nullopt;
    if (size < kMinTagSize || size > kMaxTagSize)
        return std::nullopt;
    return size;
}

// Applies an opening or closing tag (the text between '<' and '>') to the
// style; false when it is not a tag we know, so that it stays in the text.
bool ApplyTag(std::string_view tag, Style& style, std::vector<OpenTag>& open) {
    if (!tag.empty() && tag.front() == '/') {
        const std::string_view name = tag.substr(1);
        TagKind kind;
        if (name == "color") {
            kind = TagKind::Color;
        } else if (name == "b") {
            kind = TagKind::Bold;
        } else if (name == "size") {
            kind = TagKind::Size;
        } else {
            return false;
        }
        // A closing tag ends the innermost open tag of its kind.
        for (auto it = open.rbegin(); it != open.rend(); ++it) {
            if (it->kind != kind)
                continue;
            // Restoring one part lets tags overlap: if bold opens, then size 30, and bold closes
            // first, the text goes on at size 30.
            switch (kind) {
                case TagKind::Color:
                    style.color = it->previous.color;
                    style.colorFromTag = it->previous.colorFromTag;
                    break;
                case TagKind::Bold:
                    style.bold = it->previous.bold;
                    break;
                case TagKind::Size:
                    style.size = it->previous.size;
                    break;
            }
            // The base of the next reverse iterator points at the element `it` refers to. Tags
            // opened after it stay on the stack and can still be closed.
            open.erase(std::next(it).base());
            return true;
        }
        // A closing tag with nothing to close is refused and so shows as text.
        return false;
    }
    if (tag == "b") {
        // The style is saved before it changes, so closing the tag finds the earlier value.
        open.push_back({TagKind::Bold, style});
        style.bold = true;
        return true;
    }
    const auto equals = tag.find('=');
    if (equals == std::string_view::npos)
        return false;
    const std::string_view name = tag.substr(0, equals);
    const std::string_view value = tag.substr(equals + 1);
    if (name == "color") {
        // The value is checked before the push, so a refused tag leaves neither the style nor the
        // stack altered.
        const auto color = render::ParseColor(value);
        if (!color)
            return false;
        open.push_back({TagKind::Color, style});
        style.color = *color;
        style.colorFromTag = true;
        return true;
    }
    if (name == "size") {
        const auto size = ParseSize(value);
        if (!size)
            return false;
        open.push_back({TagKind::Size, style});
        style.size = *size;
        return true;
    }
    return false;
}

void Append(std::vector<TextRun>& runs, std::string_view text, const Style& style) {
    if (text.empty())
        return;
    // Joins text to the previous run when the style is the same, so "a < b", appended in three
    // parts, ends up as one run.
    if (!runs.empty() && runs.back().color == style.color && runs.back().size == style.size &&
        runs.back().bold == style.bold && runs.back().colorFromTag == style.colorFromTag) {
        runs.back().text.append(text);
        return;
    }
    runs.push_back({std::string(text), style.color, style.size, style.bold, style.colorFromTag});
}

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view markup, Color baseColor, int baseSize, bool baseBold) {
    std::vector<TextRun> runs;
    std::vector<OpenTag> open;
    Style style{baseColor, baseSize, baseBold, false};
    std::size_t i = 0;
    while (i < markup.size()) {
        const std::size_t lt = markup.find('<', i);
        if (lt == std::string_view::npos) {
            Append(runs, markup.substr(i), style);
            break;
        }
        Append(runs, markup.substr(i, lt - i), style);
        const std::size_t gt = markup.find('>', lt + 1);
        const std::size_t nextLt = markup.find('<', lt + 1);
        // A '<' with no '>' after it, or with another '<' before that '>', opens no tag. Scanning
        // resumes one character on, so the second '<' gets its own chance.
        if (gt == std::string_view::npos || (nextLt != std::string_view::npos && nextLt < gt)) {
            // A lone '<' is text.
            Append(runs, "<", style);
            i = lt + 1;
            continue;
        }
        const std::string_view tag = markup.substr(lt + 1, gt - lt - 1);
        if (!ApplyTag(tag, style, open))
            Append(runs, markup.substr(lt, gt - lt + 1), style);
        i = gt + 1;
    }
    return runs;
}

std::string RichText::StripTags(std::string_view markup) {
    std::string plain;
    // The base colour and size are arbitrary here, since just the text of each run is kept.
    for (const TextRun& run : Parse(markup, Color{}, 1))
        plain += run.text;
    return plain;
}

}  // namespace engine::ui
