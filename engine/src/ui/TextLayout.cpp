/*
 * Arranges styled runs into lines and aligned pieces inside a box. Arrange cuts the runs into
 * measured tokens, optionally splits words too wide for the box, fills lines from the tokens, and
 * then places each line by the alignment options. Positions start at the box's top-left corner
 * with y downwards. Tokens point at the caller's runs and lines point at the tokens, so both must
 * stay in place until Arrange returns.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine::ui {

namespace {

enum class TokenKind { Word, Space, Newline };

// A word, a run of spaces or a line break, in the style of the run it came from.
struct Token {
    TokenKind kind;
    std::string text;
    const TextRun* run;
    float width = 0.0f;
};

render::FontStyle StyleOf(const TextRun& run) { return {run.size, run.bold}; }

// Tokens never span two runs, so a word with a tag inside it becomes several neighbouring word
// tokens. Arrange relies on this to recognise them as one word.
std::vector<Token> Tokenize(std::span<const TextRun> runs, render::TextRasterizer& fonts) {
    std::vector<Token> tokens;
    for (const TextRun& run : runs) {
        std::size_t i = 0;
        while (i < run.text.size()) {
            const char c = run.text[i];
            if (c == '\n') {
                tokens.push_back({TokenKind::Newline, "", &run});
                ++i;
                continue;
            }
            const bool space = c == ' ' || c == '\t';
            std::size_t end = i;
            // The character at i decided `space`, so it matches and the token holds at least one
            // character, which keeps the outer loop moving.
            while (end < run.text.size() && run.text[end] != '\n' &&
                   ((run.text[end] == ' ' || run.text[end] == '\t') == space)) {
                ++end;
            }
            Token token{space ? TokenKind::Space : TokenKind::Word, run.text.substr(i, end - i), &run};
            token.width = static_cast<float>(fonts.MeasureWidth(token.text, StyleOf(run)));
            tokens.push_back(std::move(token));
            i = end;
        }
    }
    return tokens;
}

// Reads the byte count of a UTF-8 character from its first byte: 0xC3 gives 2. A stray
// continuation byte counts as 1, so malformed text still advances.
std::size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// Cuts every word wider than `boxWidth` into pieces that fit, each piece on a
// line of its own; a piece holds at least one character, so a box narrower than
// one character still ends.
std::vector<Token> BreakLongWords(std::vector<Token> tokens, float boxWidth, render::TextRasterizer& fonts) {
    std::vector<Token> out;
    for (Token& token : tokens) {
        if (token.kind != TokenKind::Word || token.width <= boxWidth) {
            out.push_back(std::move(token));
            continue;
        }
        const render::FontStyle style = StyleOf(*token.run);
        std::size_t start = 0;
        while (start < token.text.size()) {
            // The limit guards against a character cut off at the end of the text.
            std::size_t end = std::min(token.text.size(), start + Utf8Length(token.text[start]));
            while (end < token.text.size()) {
                const std::size_t next = std::min(token.text.size(), end + Utf8Length(token.text[end]));
                // Measures the whole candidate each time, since a text's width need not equal the
                // sum of its characters' widths. With a box of 50 and characters 20 wide, 40 fits
                // and 60 does not, so five characters split into 2, 2 and 1.
                if (fonts.MeasureWidth(token.text.substr(start, next - start), style) > boxWidth)
                    break;
                end = next;
            }
            // Pieces are separated by real line breaks. The first gets none in front, as Arrange
            // decides whether it wraps, and text after the word can still join the last piece.
            if (start > 0)
                out.push_back({TokenKind::Newline, "", token.run});
            Token piece{TokenKind::Word, token.text.substr(start, end - start), token.run};
            piece.width = static_cast<float>(fonts.MeasureWidth(piece.text, style));
            out.push_back(std::move(piece));
            start = end;
        }
    }
    return out;
}

struct Line {
    std::vector<const Token*> tokens;
    float width = 0.0f;
    float height = 0.0f;
};

// Drops trailing spaces, which neither show nor count for alignment.
void TrimEnd(Line& line) {
    while (!line.tokens.empty() && line.tokens.back()->kind == TokenKind::Space) {
        // The width must shrink together with the list, as alignment reads it later.
        line.width -= line.tokens.back()->width;
        line.tokens.pop_back();
    }
}

}  // namespace

TextLayoutResult TextLayout::Arrange(std::span<const TextRun> runs, const TextLayoutOptions& options,
                                     render::TextRasterizer& fonts) {
    std::vector<Token> tokens = Tokenize(runs, fonts);
    if (options.wrap && options.breakLongWords)
        tokens = BreakLongWords(std::move(tokens), options.boxWidth, fonts);
    // Starting with one line means that empty text still counts as a line.
    std::vector<Line> lines(1);
    // Used for lines that received no token, such as the one after a final line break. Without
    // runs there is no font to ask, so the height is 0.
    const float defaultHeight = runs.empty() ? 0.0f : static_cast<float>(fonts.LineHeight(StyleOf(runs.front())));

    // Consecutive word tokens (a tag inside a word) are one word when deciding
    // where to break.
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        Line& line = lines.back();
        const float height = static_cast<float>(fonts.LineHeight(StyleOf(*token.run)));
        if (token.kind == TokenKind::Newline) {
            // A line break lends its font's height to the line it ends, so blank lines take up
            // space.
            line.height = std::max(line.height, height);
            TrimEnd(line);
            lines.emplace_back();
            continue;
        }
        if (token.kind == TokenKind::Space && line.tokens.empty() && lines.size() > 1 && options.wrap) {
            continue;  // a wrapped line does not start with the space it broke at
        }
        float wordWidth = token.width;
        // Looks ahead over the neighbouring word tokens to get the width of the full word.
        for (std::size_t j = i + 1;
             token.kind == TokenKind::Word && j < tokens.size() && tokens[j].kind == TokenKind::Word; ++j) {
            wordWidth += tokens[j].width;
        }
        const bool startsWord = token.kind == TokenKind::Word && (i == 0 || tokens[i - 1].kind != TokenKind::Word);
        // Just the first token of a word may break the line. With 70 used of 100 and a word made
        // of two 20-wide tokens, 110 is too wide and both move down together. An empty line takes
        // the word whatever its width, so a word that is too wide overflows instead of leaving a
        // blank line above.
        if (options.wrap && startsWord && !line.tokens.empty() && line.width + wordWidth > options.boxWidth) {
            TrimEnd(line);
            lines.emplace_back();
        }
        // Fetched again because emplace_back may have moved the lines, which would leave `line`
        // dangling.
        Line& target = lines.back();
        target.tokens.push_back(&token);
        target.width += token.width;
        target.height = std::max(target.height, height);
    }
    // The last line ends without a break, so its trailing spaces are still there.
    TrimEnd(lines.back());

    TextLayoutResult result;
    result.lines = static_cast<int>(lines.size());
    for (Line& line : lines) {
        if (line.height == 0.0f)
            line.height = defaultHeight;
        result.width = std::max(result.width, line.width);
        result.height += line.height;
    }
    float y = 0.0f;
    switch (options.vertical) {
        case VerticalAlignment::Top:
            break;
        case VerticalAlignment::Middle:
            // Text taller than the box gives a negative y and sticks out on both sides: 140 in a
            // box of 100 starts at -20.
            y = (options.boxHeight - result.height) * 0.5f;
            break;
        case VerticalAlignment::Bottom:
            y = options.boxHeight - result.height;
            break;
    }
    for (const Line& line : lines) {
        float x = 0.0f;
        switch (options.horizontal) {
            case HorizontalAlignment::Left:
                break;
            case HorizontalAlignment::Center:
                x = (options.boxWidth - line.width) * 0.5f;
                break;
            case HorizontalAlignment::Right:
                x = options.boxWidth - line.width;
                break;
        }
        // Neighbouring tokens of one run become one placed piece.
        for (std::size_t i = 0; i < line.tokens.size();) {
            const TextRun* run = line.tokens[i]->run;
            PlacedRun placed{"", StyleOf(*run), run->color, run->colorFromTag, x, 0.0f, 0.0f, 0.0f};
            // Compared by address, so equal-looking runs stay apart. Joining words and their
            // spaces keeps the number of pieces low, and Text makes one texture for each.
            while (i < line.tokens.size() && line.tokens[i]->run == run) {
                placed.text += line.tokens[i]->text;
                placed.width += line.tokens[i]->width;
                ++i;
            }
            placed.height = static_cast<float>(fonts.LineHeight(placed.style));
            // Pieces of a line share its baseline region: smaller text sits at the bottom.
            placed.y = y + (line.height - placed.height);
            // Advances by the sum of the token widths, the same measure that filled the line, so
            // the pieces end where the alignment expects.
            x += placed.width;
            result.runs.push_back(std::move(placed));
        }
        y += line.height;
    }
    return result;
}

}  // namespace engine::ui
