/*
 * Opens a resizable window and gives it a renderer, hardware-accelerated with vsync if possible
 * and software otherwise. Construction throws if the window or both renderers fail.
 */
#include "engine/sdl/SdlWindow.h"

#include <SDL2/SDL.h>

#include <stdexcept>

#include "engine/Log.h"

namespace engine::sdl {

SdlWindow::SdlWindow(const std::string& title, render::PixelSize size) {
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr)
        throw std::runtime_error(std::string("window: ") + SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        Log::Info("SdlWindow", std::string("no hardware renderer (") + SDL_GetError() + "); drawing in software");
        renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        // Saved before destroying the window, which could change SDL's error text.
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(window_);
        throw std::runtime_error("renderer: " + reason);
    }
    renderer_ = std::make_unique<SdlRenderer>(renderer, nullptr);
}

SdlWindow::~SdlWindow() {
    // The renderer draws into the window, so it must go first; left to member destruction, it
    // would outlive the window.
    renderer_.reset();
    SDL_DestroyWindow(window_);
}

}  // namespace engine::sdl
