#include "SdlTexture.h"

#include <SDL2/SDL.h>

#include <stdexcept>
#include <string>

#include "SurfaceBlitter.h"

namespace engine::sdl {

std::shared_ptr<SdlTexture> SdlTexture::Create(SDL_Renderer* renderer, const render::Image& image, bool keepTexels,
                                               std::weak_ptr<void> rendererAlive) {
    // SDL refuses zero-sized textures; an empty picture becomes one clear pixel.
    const render::Image fallback(1, 1);
    const render::Image& source = image.Empty() ? fallback : image;
    // SDL only reads the pixels; the surface lets it convert them to the
    // renderer's own format, which blits fastest.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<render::Rgba8*>(source.Data()), source.Width(), source.Height(),
                                           32, source.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* handle = surface != nullptr ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    if (surface != nullptr)
        SDL_FreeSurface(surface);
    if (handle == nullptr)
        throw std::runtime_error(std::string("texture: ") + SDL_GetError());
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
    return std::make_shared<SdlTexture>(handle, source.Width(), source.Height(),
                                        keepTexels ? SurfaceBlitter::Prepare(source) : SurfaceBlitter::Texels(),
                                        std::move(rendererAlive));
}

SdlTexture::~SdlTexture() {
    if (!rendererAlive_.expired())
        SDL_DestroyTexture(handle_);
}

}  // namespace engine::sdl
