/*
 * Converts between screen pixels, with y down from the top-left corner, and canvas units, with y
 * up from the centre.
 */
#include "engine/ui/ScreenView.h"

namespace engine::ui {

// The scale divides elsewhere, so zero, negative and NaN become 1.
ScreenView ScreenView::For(render::PixelSize screen, float scale) { return {screen, scale > 0.0f ? scale : 1.0f}; }

Vec2 ScreenView::CanvasSize() const {
    return {static_cast<float>(screen.width) / scale, static_cast<float>(screen.height) / scale};
}

render::Affine2 ScreenView::CanvasToScreen() const {
    return render::Affine2::Translation(static_cast<float>(screen.width) * 0.5f,
                                        static_cast<float>(screen.height) * 0.5f) *
           render::Affine2::Scale(scale, -scale);
}

// Inverse of CanvasToScreen: on an 800 by 600 screen at scale 2, pixel (800, 0) is (200, 150).
Vec2 ScreenView::ScreenToCanvas(Vec2 pixel) const {
    return {(pixel.x - static_cast<float>(screen.width) * 0.5f) / scale,
            (static_cast<float>(screen.height) * 0.5f - pixel.y) / scale};
}

}  // namespace engine::ui
