#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine::render {

namespace {

// Porter-Duff "over" for straight-alpha colours, in floats.
Rgba8 Over(Rgba8 dst, float sr, float sg, float sb, float sa) {
    const float da = dst.a / 255.0f;
    const float outA = sa + da * (1.0f - sa);
    if (outA <= 0.0f)
        return {};
    auto channel = [&](float s, std::uint8_t d) {
        const float value = (s * sa + (d / 255.0f) * da * (1.0f - sa)) / outA;
        return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    return {channel(sr, dst.r), channel(sg, dst.g), channel(sb, dst.b),
            static_cast<std::uint8_t>(std::lround(outA * 255.0f))};
}

}  // namespace

Image::Image(int width, int height, Rgba8 fill) : width_(width), height_(height) {
    if (width < 0 || height < 0)
        throw std::invalid_argument("Image: negative size");
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

void Image::Blend(int x, int y, const Color& color, float coverage) {
    const float alpha = std::clamp(color.a * coverage, 0.0f, 1.0f);
    if (alpha <= 0.0f)
        return;
    Rgba8& dst = pixels_[Index(x, y)];
    dst = Over(dst, color.r, color.g, color.b, alpha);
}

void Image::Composite(const Image& source, int x, int y) {
    const int x0 = std::max(0, x);
    const int y0 = std::max(0, y);
    const int x1 = std::min(width_, x + source.Width());
    const int y1 = std::min(height_, y + source.Height());
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            const Rgba8 s = source.At(px - x, py - y);
            if (s.a == 0)
                continue;
            Rgba8& dst = pixels_[Index(px, py)];
            dst = Over(dst, s.r / 255.0f, s.g / 255.0f, s.b / 255.0f, s.a / 255.0f);
        }
    }
}

}  // namespace engine::render
