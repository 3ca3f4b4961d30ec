#include "engine/render/NullRenderer.h"

namespace engine::render {

std::shared_ptr<Texture> NullRenderer::CreateTexture(const Image& image) {
    ++texturesCreated_;
    return std::make_shared<Texture>(image.Width(), image.Height());
}

void NullRenderer::BeginFrame(const Color&) {
    ++frames_;
    drawCalls_ = 0;
    additiveDrawCalls_ = 0;
    triangles_ = 0;
}

void NullRenderer::DrawTriangles(const Texture*, std::span<const Vertex> vertices, std::span<const int> indices,
                                 BlendMode blend) {
    ++drawCalls_;
    if (blend == BlendMode::Additive)
        ++additiveDrawCalls_;
    triangles_ += static_cast<int>((indices.empty() ? vertices.size() : indices.size()) / 3);
}

}  // namespace engine::render
