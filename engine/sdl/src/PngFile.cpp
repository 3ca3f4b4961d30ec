/*
 * Moves images between memory and files through SDL_image. Writing wraps the image's own pixels in
 * a temporary surface, while both ways of reading hand the loaded surface to SurfaceImage::Take.
 */
#include "engine/sdl/PngFile.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "SurfaceImage.h"

namespace engine::sdl {

base::Result<void> PngFile::Write(const render::Image& image, const std::string& path) {
    // SDL only reads from the pixels here, the const_cast does not write through them.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<render::Rgba8*>(image.Data()), image.Width(), image.Height(), 32,
                                           image.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr)
        return base::Error(SDL_GetError());
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    // The surface only borrowed the pixels, so freeing it leaves the image intact.
    SDL_FreeSurface(surface);
    if (!saved)
        return base::Error(IMG_GetError());
    return base::Ok();
}

std::optional<render::Image> PngFile::Read(const std::string& path) {
    return SurfaceImage::Take(IMG_Load(path.c_str()));
}

std::optional<render::Image> PngFile::Decode(std::span<const std::uint8_t> bytes) {
    // The stream reads `bytes` in place, so they must stay valid until decoding ends.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr)
        return std::nullopt;
    // The 1 makes SDL_image close the stream, even when decoding fails.
    return SurfaceImage::Take(IMG_Load_RW(stream, 1));
}

}  // namespace engine::sdl
