#pragma once
// The one drawing interface of the engine. Everything on screen, interface and
// world alike, reaches it as textured, vertex-coloured triangles, so that a back
// end needs only one primitive. Back ends: an SDL2 window, an SDL2 software
// surface (headless, for screenshots) and a null renderer for logic tests.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "engine/render/BlendMode.h"
#include "engine/render/Colors.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"

namespace engine::render {

struct PixelSize {
    int width = 0;
    int height = 0;

    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// The pixels of the bottom of a frame, kept by a back end between frames
// (see Renderer::CreateLayerCache).
class LayerCache {
public:
    virtual ~LayerCache() = default;
};

class Renderer {
public:
    Renderer();
    virtual ~Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Unique in the process: caches key their textures by it, so that a renderer
    // made where a destroyed one lived is never handed the old one's textures.
    std::uint64_t Id() const { return id_; }

    // Size of the drawing surface in pixels.
    virtual PixelSize OutputSize() const = 0;
    virtual std::shared_ptr<Texture> CreateTexture(const Image& image) = 0;

    virtual void BeginFrame(const Color& clear) = 0;
    // `texture` may be null: the triangles are then filled with their vertex
    // colours. `blend` says how they combine with what is already drawn.
    virtual void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                               BlendMode blend) = 0;
    // Alpha-blended, as nearly everything is.
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
        DrawTriangles(texture, vertices, indices, BlendMode::Alpha);
    }
    virtual void EndFrame() = 0;

    // Keeping the bottom of a frame: the draws between BeginLayerCapture and
    // EndLayerCapture, made first after BeginFrame, land on the screen as usual
    // and are kept in the cache; a later frame puts them back with
    // DrawLayerCache (right after its BeginFrame) in place of drawing them
    // again. The cache covers the whole output at the size it was captured at.
    // A back end that cannot keep pixels has no cache (null), and the caller
    // draws every frame.
    virtual std::unique_ptr<LayerCache> CreateLayerCache() { return nullptr; }
    // False when nothing can be kept this time: draw as usual, without EndLayerCapture.
    virtual bool BeginLayerCapture(LayerCache& /*cache*/) { return false; }
    virtual void EndLayerCapture(LayerCache& /*cache*/) {}
    // False when the cache holds nothing for this output: draw as usual.
    virtual bool DrawLayerCache(const LayerCache& /*cache*/) { return false; }

    // The last drawn frame, for screenshots; nothing where the back end keeps no pixels.
    virtual std::optional<Image> ReadPixels() = 0;

private:
    std::uint64_t id_;
};

}  // namespace engine::render
