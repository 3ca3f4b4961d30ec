#pragma once

#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/sdl/SdlRenderer.h"

struct SDL_Window;

namespace engine::sdl {

// A desktop window with its renderer: the hardware renderer where the machine
// has one, the software renderer otherwise. Resizable; the interface follows
// its shape through the canvas scaler.
class SdlWindow {
public:
    // Throws std::runtime_error when no window can be opened.
    SdlWindow(const std::string& title, render::PixelSize size);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Handle() const { return window_; }
    SdlRenderer& GetRenderer() const { return *renderer_; }

private:
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace engine::sdl
