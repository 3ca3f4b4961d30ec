#pragma once
// A texture owned by one SDL_Renderer, blended with straight alpha.

#include <memory>

#include "SurfaceBlitter.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

class SdlTexture : public render::Texture {
public:
    // Throws std::runtime_error when SDL cannot make the texture. With
    // `keepTexels` the texture also keeps its pixels, premultiplied, for the
    // headless renderer's own blits.
    // `rendererAlive` expires when the renderer goes, taking its textures with
    // it; a texture that outlives it (held by a cached picture) then frees nothing.
    static std::shared_ptr<SdlTexture> Create(SDL_Renderer* renderer, const render::Image& image, bool keepTexels,
                                              std::weak_ptr<void> rendererAlive);

    SdlTexture(SDL_Texture* handle, int width, int height, SurfaceBlitter::Texels texels,
               std::weak_ptr<void> rendererAlive)
        : Texture(width, height),
          handle_(handle),
          texels_(std::move(texels)),
          rendererAlive_(std::move(rendererAlive)) {}
    ~SdlTexture() override;

    SDL_Texture* Handle() const { return handle_; }
    // Premultiplied pixels; empty unless kept.
    const SurfaceBlitter::Texels& Texels() const { return texels_; }

private:
    SDL_Texture* handle_;
    SurfaceBlitter::Texels texels_;
    std::weak_ptr<void> rendererAlive_;
};

}  // namespace engine::sdl
