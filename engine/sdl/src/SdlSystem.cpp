/*
 * Brings up SDL video and events, then the font and PNG libraries, and shuts them down in reverse
 * order. A failed step undoes the earlier ones before throwing, since the destructor will not run.
 */
#include "engine/sdl/SdlSystem.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <stdexcept>
#include <string>

namespace engine::sdl {

SdlSystem::SdlSystem(Mode mode) {
    if (mode == Mode::Headless) {
        // Default priority: the environment's choice, when there is one, comes first.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_DEFAULT);
        // Audio is not started here; this hint waits for whoever initialises that subsystem later.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_DEFAULT);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("SDL_Init failed: ") + SDL_GetError());
    }
    if (TTF_Init() != 0) {
        const std::string reason = TTF_GetError();
        SDL_Quit();
        throw std::runtime_error("TTF_Init failed: " + reason);
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        const std::string reason = IMG_GetError();
        TTF_Quit();
        SDL_Quit();
        throw std::runtime_error("IMG_Init failed: " + reason);
    }
}

SdlSystem::~SdlSystem() {
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
}

}  // namespace engine::sdl
