/*
 * Draws an object's rectangle as a tinted quad, textured when a picture is set, or as a partial
 * radial shape. Draw builds the mesh anew from the fields, and AddToSignature reports the same
 * inputs for change detection, so a field that affects Draw must go into both.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/render/Colors.h"
#include "engine/ui/ObjectMatrix.h"

namespace engine::ui {

// NaN and infinities become 0, as clamping alone would not bring a NaN into range; 1.7 becomes 1.
void Image::SetFill(float fill) { fill_ = std::isfinite(fill) ? std::clamp(fill, 0.0f, 1.0f) : 0.0f; }

bool Image::AddToSignature(render::DrawSignature& signature) const {
    signature.Add(picture_.get());
    signature.Add(color_);
    signature.Add(stateTint_);
    signature.Add(static_cast<int>(fillMethod_));
    signature.Add(fill_);
    signature.Add(fillClockwise_);
    signature.Add(Object().transform.rectSize);
    return true;
}

void Image::Draw(DrawContext& context, const render::Affine2& objectToScreen) {
    const Color tint = render::Tint(color_, stateTint_);
    if (tint.a <= 0.0f)
        return;
    const render::LocalRect rect = ObjectMatrix::Rect(Object());
    if (rect.width == 0.0f || rect.height == 0.0f)
        return;
    mesh_.Clear();
    // A radial fill at exactly 1 covers the whole rectangle and takes the plain quad path.
    if (fillMethod_ == FillMethod::Radial && fill_ < 1.0f) {
        render::MeshBuilder::AddRadialFill(mesh_, objectToScreen, rect, tint, fill_, fillClockwise_);
    } else {
        render::MeshBuilder::AddQuad(mesh_, objectToScreen, rect, tint);
    }
    if (mesh_.Empty())
        return;
    const render::Texture* texture = picture_ ? picture_->TextureFor(context.renderer) : nullptr;
    context.renderer.DrawTriangles(texture, mesh_.vertices, mesh_.indices);
}

}  // namespace engine::ui
