#pragma once
// Turns a run of text in one style into pixels. The SDL2_ttf back end draws real
// glyphs; the null one gives fixed metrics so that layout can be tested anywhere.

#include <string_view>

#include "engine/render/Image.h"

namespace engine::render {

struct FontStyle {
    int pixelSize = 32;
    bool bold = false;

    friend bool operator==(const FontStyle&, const FontStyle&) = default;
};

class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;

    // Distance between two baselines.
    virtual int LineHeight(const FontStyle& style) = 0;
    // Advance width of a UTF-8 run, in pixels.
    virtual int MeasureWidth(std::string_view utf8, const FontStyle& style) = 0;
    // White glyphs on transparent pixels, LineHeight() tall; callers tint them.
    virtual Image Rasterize(std::string_view utf8, const FontStyle& style) = 0;
};

}  // namespace engine::render
