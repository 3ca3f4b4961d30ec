#pragma once
// Lays rich-text runs out in a box: breaks lines at '\n' and, when wrapping, at
// spaces before a word would cross the box's width (a word wider than the box
// gets a line of its own, or is broken across lines where the options ask for
// it); then aligns each line and the block of lines.

#include <span>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/RichText.h"

namespace engine::ui {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

struct TextLayoutOptions {
    float boxWidth = 0.0f;
    float boxHeight = 0.0f;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    bool wrap = true;
    // When wrapping, a word wider than the box (a file path, an address) is
    // broken between characters instead of running out of the box.
    bool breakLongWords = false;
};

// One piece of a line in one style; (x, y) is its top-left corner measured from
// the box's top-left corner, y downwards, in pixels of the font size.
struct PlacedRun {
    std::string text;
    render::FontStyle style;
    Color color;
    bool colorFromTag = false;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

struct TextLayoutResult {
    std::vector<PlacedRun> runs;
    float width = 0.0f;   // of the widest line
    float height = 0.0f;  // of all lines
    int lines = 0;
};

class TextLayout {
public:
    static TextLayoutResult Arrange(std::span<const TextRun> runs, const TextLayoutOptions& options,
                                    render::TextRasterizer& fonts);
};

}  // namespace engine::ui
