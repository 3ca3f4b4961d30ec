/*
 * Turns a UTF-8 word into a picture of pen strokes. The text is decoded to code points, each is
 * mapped to polylines on a grid where a capital is 1 high, and the lines are then scaled, set side
 * by side and painted in one call. The width measure and the drawing share the same advance sum,
 * so spacing changed in one place must stay matched in the other.
 */
#include "LUDO/Script/Playing/LudoLettering.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace LudoClassic {

namespace {

using engine::Vec2;
using Line = std::vector<Vec2>;

// Letters on a grid one capital tall, y down from the cap line.
struct Glyph {
    // Measured between the centres of the outermost strokes; the pen's own thickness is added when
    // letters are spaced.
    float width = 0.0f;
    std::vector<Line> lines;
    bool accent = false;
};

constexpr float kGap = 0.12f;         // between two letters, beyond the pen
constexpr float kSpaceWidth = 0.35f;  // a space, or a character without a glyph
constexpr float kAccentRise = 0.42f;  // room above the cap line for the acute accent
constexpr int kArcSteps = 24;

// An elliptic arc from `fromDegrees` to `toDegrees`, clockwise on screen for a rising angle (y down).
Line Arc(float cx, float cy, float rx, float ry, float fromDegrees, float toDegrees) {
    // Both ends are included, which gives 25 points. From -90 to 90 the arc runs from the top
    // through the right side to the bottom; a falling angle runs the other way round.
    Line points;
    for (int i = 0; i <= kArcSteps; ++i) {
        const float degrees = fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / kArcSteps;
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        points.push_back({cx + rx * std::cos(radians), cy + ry * std::sin(radians)});
    }
    return points;
}

// Chains two pieces into one continuous stroke, so the first should end where the second begins,
// as D's top bar ends at (0.28, 0) where its bowl starts.
Line Join(Line first, const Line& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

Glyph E() {
    return {0.58f, {{{0.58f, 0.0f}, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.58f, 1.0f}}, {{0.0f, 0.5f}, {0.48f, 0.5f}}}};
}

Glyph Of(char32_t c) {
    switch (c) {
        case U'A':
            return {0.8f, {{{0.0f, 1.0f}, {0.4f, 0.0f}, {0.8f, 1.0f}}, {{0.17f, 0.64f}, {0.63f, 0.64f}}}};
        case U'D':
            return {0.7f,
                    {Join(Join({{0.0f, 1.0f}, {0.0f, 0.0f}, {0.28f, 0.0f}}, Arc(0.28f, 0.5f, 0.42f, 0.5f, -90, 90)),
                          {{0.0f, 1.0f}})}};
        case U'E':
            return E();
        case U'\u00C9': {
            Glyph glyph = E();
            // Negative y puts the accent above the cap line; the flag makes the drawing reserve
            // room for it.
            glyph.lines.push_back({{0.2f, -0.14f}, {0.42f, -0.34f}});
            glyph.accent = true;
            return glyph;
        }
        case U'G':
            return {0.76f, {Join(Arc(0.38f, 0.5f, 0.38f, 0.5f, -38, -350), {{0.76f, 0.56f}, {0.44f, 0.56f}})}};
        case U'I':
            // The stem has no width of its own, so its spacing comes wholly from the gap and the
            // pen.
            return {0.0f, {{{0.0f, 0.0f}, {0.0f, 1.0f}}}};
        case U'L':
            return {0.55f, {{{0.0f, 0.0f}, {0.0f, 1.0f}, {0.55f, 1.0f}}}};
        case U'N':
            return {0.72f, {{{0.0f, 1.0f}, {0.0f, 0.0f}, {0.72f, 1.0f}, {0.72f, 0.0f}}}};
        case U'O':
            return {0.82f, {Arc(0.41f, 0.5f, 0.41f, 0.5f, 0, 360)}};
        case U'P':
            return {0.6f,
                    {Join(Join({{0.0f, 1.0f}, {0.0f, 0.0f}, {0.32f, 0.0f}}, Arc(0.32f, 0.27f, 0.28f, 0.27f, -90, 90)),
                          {{0.0f, 0.54f}})}};
        case U'R':
            return {0.64f,
                    {Join(Join({{0.0f, 1.0f}, {0.0f, 0.0f}, {0.34f, 0.0f}}, Arc(0.34f, 0.27f, 0.28f, 0.27f, -90, 90)),
                          {{0.0f, 0.54f}}),
                     {{0.3f, 0.54f}, {0.64f, 1.0f}}}};
        case U'S':
            return {0.62f,
                    {Join(Arc(0.31f, 0.25f, 0.31f, 0.25f, -20, -270), Arc(0.31f, 0.75f, 0.31f, 0.25f, -90, 160))}};
        case U'T':
            return {0.72f, {{{0.0f, 0.0f}, {0.72f, 0.0f}}, {{0.36f, 0.0f}, {0.36f, 1.0f}}}};
        case U'U':
            return {
                0.68f,
                {Join(Join({{0.0f, 0.0f}, {0.0f, 0.62f}}, Arc(0.34f, 0.62f, 0.34f, 0.38f, 180, 0)), {{0.68f, 0.0f}})}};
        case U'W':
            return {1.04f, {{{0.0f, 0.0f}, {0.24f, 1.0f}, {0.52f, 0.3f}, {0.8f, 1.0f}, {1.04f, 0.0f}}}};
        default:
            // Lower-case letters also end here, so callers must pass capitals.
            return {kSpaceWidth, {}};
    }
}

// The code points of a UTF-8 text; a broken sequence gives a space.
std::vector<char32_t> CodePoints(std::string_view utf8) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        // A byte that cannot lead a sequence, or a sequence cut off by the end of the text, is
        // stepped over one byte at a time, each giving a space.
        if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
            out.push_back(U' ');
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead byte. For É, bytes C3 89, the lead leaves
        // 3, and 3 shifted by six bits plus 9 gives C9.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::vector<Glyph> Glyphs(std::string_view utf8) {
    std::vector<Glyph> glyphs;
    for (const char32_t c : CodePoints(utf8))
        glyphs.push_back(Of(c));
    return glyphs;
}

// The gap and pen width count between letters but not after the last: LE is 0.55 + 0.42 + 0.58 =
// 1.55.
float Advance(const std::vector<Glyph>& glyphs) {
    float width = 0.0f;
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        width += glyphs[i].width + (i + 1 < glyphs.size() ? kGap + LudoLettering::kPen : 0.0f);
    return width;
}

}  // namespace

// The added 0.4 is the drawing's two margins of 0.2 capitals each and must change with them. TIE
// gives 2.14 + 0.4 = 2.54.
float LudoLettering::WidthInCaps(std::string_view utf8) { return Advance(Glyphs(utf8)) + kPen + 0.1f; }

engine::render::Image LudoLettering::Word(std::string_view utf8, int capHeight,
                                          const engine::render::ShapeStyle& style) {
    const std::vector<Glyph> glyphs = Glyphs(utf8);
    const float cap = static_cast<float>(std::max(4, capHeight));
    // Half the pen's width keeps strokes on the grid's edge inside the picture, with a twentieth
    // of a capital to spare.
    const float margin = cap * (kPen * 0.5f + 0.05f);
    const bool accent = std::ranges::any_of(glyphs, [](const Glyph& g) { return g.accent; });
    // An accented letter lowers the whole word: at a capital height of 100 the cap line moves from
    // about 20 to 62, and the picture grows by the same 42.
    const float top = margin + (accent ? cap * kAccentRise : 0.0f);
    std::vector<Line> lines;
    float x = margin;
    for (const Glyph& glyph : glyphs) {
        for (const Line& line : glyph.lines) {
            Line placed;
            for (const Vec2 p : line)
                placed.push_back({x + p.x * cap, top + p.y * cap});
            lines.push_back(std::move(placed));
        }
        x += (glyph.width + kGap + kPen) * cap;
    }
    const int width = static_cast<int>(std::ceil(Advance(glyphs) * cap + margin * 2.0f));
    const int height = static_cast<int>(std::ceil(top + cap + margin));
    return engine::render::ArtKit::Strokes(width, height, lines, cap * kPen, style);
}

}  // namespace LudoClassic
