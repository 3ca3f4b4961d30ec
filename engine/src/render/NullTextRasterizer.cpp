#include "engine/render/NullTextRasterizer.h"

#include <algorithm>

namespace engine::render {

namespace {

int CountCodePoints(std::string_view utf8) {
    // Continuation bytes are 10xxxxxx; every other byte starts a code point.
    return static_cast<int>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

int NullTextRasterizer::LineHeight(const FontStyle& style) { return std::max(1, style.pixelSize); }

int NullTextRasterizer::MeasureWidth(std::string_view utf8, const FontStyle& style) {
    return CountCodePoints(utf8) * std::max(1, style.pixelSize / 2);
}

Image NullTextRasterizer::Rasterize(std::string_view utf8, const FontStyle& style) {
    return Image(MeasureWidth(utf8, style), LineHeight(style), Rgba8{255, 255, 255, 255});
}

}  // namespace engine::render
