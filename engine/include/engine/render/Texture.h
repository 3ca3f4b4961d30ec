#pragma once
// A picture uploaded to a renderer. Each back end derives its own; widgets hold
// them by shared pointer so that a texture outlives every draw that uses it.

namespace engine::render {

class Texture {
public:
    Texture(int width, int height) : width_(width), height_(height) {}
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_;
    int height_;
};

}  // namespace engine::render
