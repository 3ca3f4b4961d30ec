#pragma once

#include "engine/render/Affine2.h"
#include "engine/render/DrawSignature.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRasterizer.h"

namespace engine::ui {

// What a component needs to draw itself during one frame.
struct DrawContext {
    render::Renderer& renderer;
    render::TextRasterizer& fonts;
    // World units to output pixels for the space the object lives in (the
    // interface's canvases, or the camera's view for world objects).
    render::Affine2 worldToScreen;
};

// Implemented by components that put something on screen. The scene renderer
// calls Draw on each active, enabled one, object by object in drawing order.
class Drawable {
public:
    virtual ~Drawable() = default;
    // `objectToScreen` maps the object's own frame (origin at its centre, y up)
    // to output pixels.
    virtual void Draw(DrawContext& context, const render::Affine2& objectToScreen) = 0;

    // Mixes into `signature` everything besides its object's transform that
    // decides what Draw puts on screen, and returns true; returns false when
    // that cannot be told beforehand (what it draws moves by itself), so that
    // what holds it is drawn anew every frame.
    virtual bool AddToSignature(render::DrawSignature& /*signature*/) const { return false; }
};

}  // namespace engine::ui
