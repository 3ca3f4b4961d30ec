#pragma once
// The renderer over an SDL_Renderer: a window's (hardware where one exists) or a
// software renderer drawing into a memory surface for headless screenshots.

#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine::sdl {

class SurfaceBlitter;

class SdlRenderer : public render::Renderer {
public:
    // A software renderer on a surface of its own, no window or video driver needed.
    static std::unique_ptr<SdlRenderer> Headless(render::PixelSize size);

    // Takes ownership of `renderer`, and of `targetSurface` when not null.
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* targetSurface);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    render::PixelSize OutputSize() const override;
    std::shared_ptr<render::Texture> CreateTexture(const render::Image& image) override;
    void BeginFrame(const Color& clear) override;
    using render::Renderer::DrawTriangles;
    void DrawTriangles(const render::Texture* texture, std::span<const render::Vertex> vertices,
                       std::span<const int> indices, BlendMode blend) override;
    void EndFrame() override;
    // A memory surface keeps its pixels after EndFrame(); a window's back buffer
    // does not, so read a window before ending its frame.
    std::optional<render::Image> ReadPixels() override;

    // Headless, the kept pixels are a copy of the surface; in a window, a
    // target texture that the kept draws go to before it is copied on screen.
    std::unique_ptr<render::LayerCache> CreateLayerCache() override;
    bool BeginLayerCapture(render::LayerCache& cache) override;
    void EndLayerCapture(render::LayerCache& cache) override;
    bool DrawLayerCache(const render::LayerCache& cache) override;

private:
    void DrawGeometry(SDL_Texture* texture, std::span<const render::Vertex> vertices, std::span<const int> indices);

    SDL_Renderer* renderer_;
    SDL_Surface* targetSurface_;
    std::unique_ptr<SurfaceBlitter> blitter_;  // headless only
    // Its textures watch it: SDL frees them all with the renderer.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::vector<SDL_Vertex> scratch_;
    Color clear_;
};

}  // namespace engine::sdl
