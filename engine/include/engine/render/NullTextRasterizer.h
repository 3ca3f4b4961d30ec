#pragma once
// Fixed text metrics without any font: every code point is half the font size
// wide and a line is the font size tall. The rasterized run is a solid block,
// so that pixel tests can see where text went.

#include "engine/render/TextRasterizer.h"

namespace engine::render {

class NullTextRasterizer : public TextRasterizer {
public:
    int LineHeight(const FontStyle& style) override;
    int MeasureWidth(std::string_view utf8, const FontStyle& style) override;
    Image Rasterize(std::string_view utf8, const FontStyle& style) override;
};

}  // namespace engine::render
