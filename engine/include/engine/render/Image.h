#pragma once
// A picture in memory: RGBA pixels with straight alpha, row by row from the top.
// The art kit draws into it, the picture loader and text rasterizer fill it, the
// renderer turns it into a texture, and screenshots read one back.

#include <cstdint>
#include <vector>

#include "engine/render/Colors.h"

namespace engine::render {

class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba8 fill = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    Rgba8 At(int x, int y) const { return pixels_[Index(x, y)]; }
    void Set(int x, int y, Rgba8 pixel) { pixels_[Index(x, y)] = pixel; }
    // Source-over compositing of `color` with extra coverage 0..1 (anti-aliased edges).
    void Blend(int x, int y, const Color& color, float coverage);
    // Draws `source` with its top-left corner at (x, y), clipped to this image.
    void Composite(const Image& source, int x, int y);

    const Rgba8* Data() const { return pixels_.data(); }
    Rgba8* Data() { return pixels_.data(); }

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba8> pixels_;
};

}  // namespace engine::render
