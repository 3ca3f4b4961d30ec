#pragma once

#include "engine/Vec2.h"
#include "engine/render/Affine2.h"
#include "engine/render/Renderer.h"

namespace engine::ui {

// How canvas units meet the screen. Interface objects and touches share one
// space: canvas units, origin at the screen's centre, y up; output pixels have
// their origin at the top-left corner, y down. With the camera at rest, world
// objects use the same units, so a touch lands where the player sees it.
struct ScreenView {
    render::PixelSize screen;
    float scale = 1.0f;  // pixels per canvas unit

    static ScreenView For(render::PixelSize screen, float scale);

    // The screen's size in canvas units: what a root canvas's rectangle covers.
    Vec2 CanvasSize() const;
    render::Affine2 CanvasToScreen() const;
    Vec2 ScreenToCanvas(Vec2 pixel) const;
};

}  // namespace engine::ui
