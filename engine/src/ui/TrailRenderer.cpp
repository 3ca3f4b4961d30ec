/*
 * Keeps a time-stamped history of the object's world position and draws it as a polyline whose
 * width and color change with age. OnUpdate drops expired samples at the front and adds new ones
 * at the back, so points_ runs from oldest to newest. Draw turns that list into scratch_ and then
 * mesh_, both cleared and refilled on each draw.
 */
#include "engine/ui/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/MaterialStyle.h"

namespace engine::ui {

void TrailRenderer::SetWidth(float head, float tail) {
    headWidth_ = std::max(0.0f, head);
    tailWidth_ = std::max(0.0f, tail);
}

void TrailRenderer::SetColors(Color head, Color tail) {
    headColor_ = head;
    tailColor_ = tail;
}

void TrailRenderer::OnUpdate() {
    const double now = GetRuntime().GetTime().Now();
    while (!points_.empty() && now - points_.front().time > lifetime_)
        points_.pop_front();
    const Vec3 world = Object().WorldPosition();
    const Vec2 here{world.x, world.y};
    if (!points_.empty()) {
        const Vec2 step = here - points_.back().position;
        // Measured from the last stored sample, not the last frame, so slow movement adds up until
        // it reaches minStep_.
        if (std::sqrt(step.x * step.x + step.y * step.y) < minStep_) {
            points_.back().time = now;  // the head stays fresh while the object rests
            return;
        }
    }
    points_.push_back({here, now});
}

void TrailRenderer::Draw(DrawContext& context, const render::Affine2&) {
    // A single sample makes no segment, and a zero lifetime would be a divisor below.
    if (points_.size() < 2 || lifetime_ <= 0.0)
        return;
    const double now = GetRuntime().GetTime().Now();
    const MaterialStyle style = MaterialStyle::Of(Object());
    scratch_.clear();
    for (const Sample& sample : points_) {
        // 0 at the head (new), 1 at the end of its life.
        const float age = static_cast<float>(std::clamp((now - sample.time) / lifetime_, 0.0, 1.0));
        // With head width 10, tail width 2 and age 0.25 the width is 10 + (2 - 10) * 0.25 = 8.
        scratch_.push_back({sample.position, headWidth_ + (tailWidth_ - headWidth_) * age,
                            style.Tinted(Lerp(headColor_, tailColor_, age))});
    }
    mesh_.Clear();
    // The samples are world positions: draw them with the space's mapping, not the object's.
    render::MeshBuilder::AddPolyline(mesh_, context.worldToScreen, scratch_);
    context.renderer.DrawTriangles(nullptr, mesh_.vertices, mesh_.indices, style.blend);
}

}  // namespace engine::ui
