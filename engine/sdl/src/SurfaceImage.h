#pragma once
// Copies an SDL surface of any format into an engine image.

#include <optional>

#include "engine/render/Image.h"

struct SDL_Surface;

namespace engine::sdl {

class SurfaceImage {
public:
    // Frees `surface` (which may be null, for a failed load) in every case.
    static std::optional<render::Image> Take(SDL_Surface* surface);
};

}  // namespace engine::sdl
