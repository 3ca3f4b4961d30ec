/*
 * Drains SDL's event queue and turns each event it knows into a call on the runtime, its input, or
 * one of two optional callbacks, for going back and for redrawing. Pointer positions are first
 * scaled to renderer output pixels and then mapped to world coordinates through the view, so the
 * input receives world positions only. Two pieces of state last between events: the table of
 * fingers now touching and whether the window was minimised.
 */
#include "engine/sdl/SdlEventPump.h"

#include <SDL2/SDL.h>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/SceneRenderer.h"

namespace engine::sdl {

SdlEventPump::SdlEventPump(Runtime& runtime, const ui::SceneRenderer& view) : runtime_(runtime), view_(view) {}

void SdlEventPump::Poll() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        Handle(event);
}

// SDL gives mouse positions in window units, while the view expects output pixels, and the two
// differ on high-density displays. With an 800x600 window and a 1600x1200 output both scales are
// 2, so a click at (100, 50) becomes (200, 100). Without a window, or when it reports a zero size,
// the scale stays 1, which also avoids dividing by zero.
Vec2 SdlEventPump::MouseToWorld(int x, int y) const {
    const render::PixelSize output = view_.View().screen;
    float sx = 1.0f;
    float sy = 1.0f;
    if (window_ != nullptr) {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (w > 0 && h > 0) {
            sx = static_cast<float>(output.width) / static_cast<float>(w);
            sy = static_cast<float>(output.height) / static_cast<float>(h);
        }
    }
    return view_.ScreenToWorld({static_cast<float>(x) * sx, static_cast<float>(y) * sy});
}

// Touch positions arrive as fractions of the window, from 0 to 1, so the output size alone scales
// them and no window is needed.
Vec2 SdlEventPump::FingerToWorld(float x, float y) const {
    const render::PixelSize output = view_.View().screen;
    return view_.ScreenToWorld({x * static_cast<float>(output.width), y * static_cast<float>(output.height)});
}

// Maps SDL's 64-bit finger id to a small int that stays the same for the whole touch. If the
// counter is at 5, a new finger gets 5 and the counter moves to 6; later events of that finger
// find 5 again.
int SdlEventPump::FingerId(std::int64_t sdlFinger) {
    auto [it, added] = fingers_.try_emplace(sdlFinger, nextFinger_);
    if (added)
        ++nextFinger_;
    return it->second;
}

void SdlEventPump::Handle(const SDL_Event& event) {
    Input& input = runtime_.GetInput();
    switch (event.type) {
        case SDL_QUIT:
            runtime_.RequestQuit();
            break;
        // SDL also reports each touch as a mouse event; the finger events carry it.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                input.MouseDown(MouseToWorld(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only while the left button is held, so plain hovering never reaches
            // the input.
            if (event.motion.which != SDL_TOUCH_MOUSEID && (event.motion.state & SDL_BUTTON_LMASK) != 0) {
                input.MouseMove(MouseToWorld(event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                input.MouseUp(MouseToWorld(event.button.x, event.button.y));
            }
            break;
        case SDL_FINGERDOWN:
            input.FingerDown(FingerId(event.tfinger.fingerId), FingerToWorld(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            input.FingerMove(FingerId(event.tfinger.fingerId), FingerToWorld(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            input.FingerUp(FingerId(event.tfinger.fingerId), FingerToWorld(event.tfinger.x, event.tfinger.y));
            // Erased only after FingerUp has looked the id up. If SDL reuses its id for a later
            // touch, that touch gets a fresh number.
            fingers_.erase(event.tfinger.fingerId);
            break;
        case SDL_KEYDOWN:
            // Holding the key down sends repeats, and only the first press may go back.
            if (event.key.repeat == 0 &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
                if (back_) {
                    back_();
                } else {
                    Log::Info("SdlEventPump", "back pressed; nothing handles it");
                }
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            runtime_.SetAppPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            runtime_.SetAppPaused(false);
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            if (redraw_)
                redraw_();
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (redraw_)
                        redraw_();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised_ = true;
                    runtime_.SetAppPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    // A window can also be shown without having been minimised; the flag keeps
                    // such an event from lifting a pause that minimising did not cause.
                    if (minimised_) {
                        minimised_ = false;
                        runtime_.SetAppPaused(false);
                    }
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    runtime_.SetAppFocused(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    runtime_.SetAppFocused(true);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    runtime_.RequestQuit();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

}  // namespace engine::sdl
