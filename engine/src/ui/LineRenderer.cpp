/*
 * Draws a line through points_, closed when loop_ is set, with width and colour blended from start
 * to end. The blend goes by point index, not by distance along the line.
 */
#include "engine/ui/LineRenderer.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/ui/MaterialStyle.h"

namespace engine::ui {

void LineRenderer::SetWidth(float start, float end) {
    startWidth_ = std::max(0.0f, start);
    endWidth_ = std::max(0.0f, end);
}

void LineRenderer::SetColors(Color start, Color end) {
    startColor_ = start;
    endColor_ = end;
}

bool LineRenderer::AddToSignature(render::DrawSignature& signature) const {
    // The count goes in ahead of the points, marking where the list ends and the widths begin.
    signature.Add(static_cast<std::uint64_t>(points_.size()));
    for (const Vec2 point : points_)
        signature.Add(point);
    signature.Add(startWidth_);
    signature.Add(endWidth_);
    signature.Add(startColor_);
    signature.Add(endColor_);
    signature.Add(loop_);
    const MaterialStyle style = MaterialStyle::Of(Object());
    signature.Add(style.tint);
    signature.Add(static_cast<int>(style.blend));
    return true;
}

void LineRenderer::Draw(DrawContext& context, const render::Affine2& objectToScreen) {
    if (points_.size() < 2)
        return;
    const MaterialStyle style = MaterialStyle::Of(Object());
    scratch_.clear();
    // A loop visits the first point again at the end: 3 points give a count of 4, i % 3 returns to
    // 0, and t runs 0, 1/3, 2/3, 1. The check for two points keeps count - 1 above zero.
    const std::size_t count = points_.size() + (loop_ ? 1 : 0);
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        scratch_.push_back({points_[i % points_.size()], startWidth_ + (endWidth_ - startWidth_) * t,
                            style.Tinted(Lerp(startColor_, endColor_, t))});
    }
    mesh_.Clear();
    render::MeshBuilder::AddPolyline(mesh_, objectToScreen, scratch_);
    context.renderer.DrawTriangles(nullptr, mesh_.vertices, mesh_.indices, style.blend);
}

}  // namespace engine::ui
