/*
 * Converts an SDL surface to RGBA32 and copies its pixels row by row into an engine image.
 */
#include "SurfaceImage.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace engine::sdl {

std::optional<render::Image> SurfaceImage::Take(SDL_Surface* surface) {
    if (surface == nullptr)
        return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the check, so that a failed conversion does not leak the source.
    SDL_FreeSurface(surface);
    if (rgba == nullptr)
        return std::nullopt;
    render::Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Row by row, because pitch counts bytes and may exceed width * 4, while the image's rows are
    // packed.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.Data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine::sdl
