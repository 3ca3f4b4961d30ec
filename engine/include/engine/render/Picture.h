#pragma once
// A picture that widgets share: its pixels, and the texture made from them the
// first time a renderer draws it. One art-kit picture drawn by a hundred images
// is uploaded once.

#include <cstdint>
#include <memory>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace engine::render {

class Picture {
public:
    explicit Picture(Image pixels) : pixels_(std::move(pixels)) {}
    static std::shared_ptr<Picture> Make(Image pixels) { return std::make_shared<Picture>(std::move(pixels)); }

    const Image& Pixels() const { return pixels_; }
    int Width() const { return pixels_.Width(); }
    int Height() const { return pixels_.Height(); }

    // The texture for `renderer`, made on first use; a different renderer gets
    // a texture of its own.
    const Texture* TextureFor(Renderer& renderer);

private:
    Image pixels_;
    std::uint64_t ownerId_ = 0;
    std::shared_ptr<Texture> texture_;
};

}  // namespace engine::render
