#pragma once
// A renderer that draws nothing but counts what it was asked to draw, for logic
// tests that must run without any video system.

#include "engine/render/Renderer.h"

namespace engine::render {

class NullRenderer : public Renderer {
public:
    explicit NullRenderer(PixelSize size = {1080, 1920}) : size_(size) {}

    PixelSize OutputSize() const override { return size_; }
    void Resize(PixelSize size) { size_ = size; }
    std::shared_ptr<Texture> CreateTexture(const Image& image) override;
    void BeginFrame(const Color& clear) override;
    using Renderer::DrawTriangles;
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                       BlendMode blend) override;
    void EndFrame() override {}
    std::optional<Image> ReadPixels() override { return std::nullopt; }

    // Counts of the current frame.
    int DrawCalls() const { return drawCalls_; }
    int Triangles() const { return triangles_; }
    int FramesBegun() const { return frames_; }
    int TexturesCreated() const { return texturesCreated_; }
    int AdditiveDrawCalls() const { return additiveDrawCalls_; }

private:
    PixelSize size_;
    int drawCalls_ = 0;
    int additiveDrawCalls_ = 0;
    int triangles_ = 0;
    int frames_ = 0;
    int texturesCreated_ = 0;
};

}  // namespace engine::render
