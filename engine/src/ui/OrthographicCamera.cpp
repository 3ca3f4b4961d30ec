/*
 * Maps world units to screen pixels and back, with the camera's position at the middle of the
 * screen.
 */
#include "engine/ui/OrthographicCamera.h"

#include "engine/SceneObject.h"

namespace engine::ui {

float OrthographicCamera::PixelsPerUnit(const ScreenView& view) const {
    if (halfHeight_ <= 0.0f)
        return view.scale;
    // A half height of 5 on a screen 1000 pixels high gives 100 pixels per unit.
    return static_cast<float>(view.screen.height) / (2.0f * halfHeight_);
}

render::Affine2 OrthographicCamera::WorldToScreen(const ScreenView& view) const {
    const float k = PixelsPerUnit(view);
    const Vec3 centre = Object().WorldPosition();
    // The negative y scale turns world y, which grows upwards, into screen y, which grows
    // downwards.
    return render::Affine2::Translation(static_cast<float>(view.screen.width) * 0.5f,
                                        static_cast<float>(view.screen.height) * 0.5f) *
           render::Affine2::Scale(k, -k) * render::Affine2::Translation(-centre.x, -centre.y);
}

Vec2 OrthographicCamera::ScreenToWorld(const ScreenView& view, Vec2 pixel) const {
    render::Affine2 inverse;
    // A matrix without an inverse yields the zero vector.
    if (!WorldToScreen(view).Invert(inverse))
        return {};
    return inverse.Apply(pixel);
}

}  // namespace engine::ui
