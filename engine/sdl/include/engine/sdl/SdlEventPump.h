#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "engine/Vec2.h"

union SDL_Event;
struct SDL_Window;

namespace engine {
class Runtime;
}
namespace engine::ui {
class SceneRenderer;
}

namespace engine::sdl {

// Turns SDL's events into the engine's: mouse and touch into the runtime's
// touches (in canvas units, through the scene renderer's view), window
// minimise/restore and focus into the app pause and focus hooks, the window's
// close button into a quit request, and Escape (or a phone's back key) into
// the back handler, the desktop's stand-in for the back button.
class SdlEventPump {
public:
    SdlEventPump(Runtime& runtime, const ui::SceneRenderer& view);

    // With a window, mouse positions are converted from window points to output
    // pixels (they differ on high-density screens).
    void SetWindow(SDL_Window* window) { window_ = window; }
    void SetBackHandler(std::function<void()> handler) { back_ = std::move(handler); }
    // Called when the window's contents were lost (exposed, resized, render
    // targets reset) and the next frame must be drawn in full.
    void SetRedrawHandler(std::function<void()> handler) { redraw_ = std::move(handler); }

    // Handles every queued event.
    void Poll();
    void Handle(const SDL_Event& event);

private:
    Vec2 MouseToWorld(int x, int y) const;
    Vec2 FingerToWorld(float x, float y) const;
    // SDL's finger ids are large and arbitrary; the engine's are small, with 0 the mouse.
    int FingerId(std::int64_t sdlFinger);

    Runtime& runtime_;
    const ui::SceneRenderer& view_;
    SDL_Window* window_ = nullptr;
    std::function<void()> back_;
    std::function<void()> redraw_;
    std::map<std::int64_t, int> fingers_;
    int nextFinger_ = 1;
    bool minimised_ = false;
};

}  // namespace engine::sdl
