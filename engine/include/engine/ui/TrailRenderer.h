#pragma once

#include <deque>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vec2.h"
#include "engine/render/MeshBuilder.h"
#include "engine/ui/Drawable.h"

namespace engine::ui {

// A ribbon left behind by its moving object: every frame it records where the
// object is (in world units), and a point fades and narrows away over
// `lifetime` seconds of game time. Clear() starts afresh (a new stroke).
// It draws with the material of its object's slot, if any (MaterialStyle).
class TrailRenderer : public Component, public Drawable {
public:
    // Movement below the minimum step, in world units, adds no point: a resting
    // object leaves no pile. The default suits canvas units; a world in metres
    // wants a step of a few centimetres.
    static constexpr float kMinStep = 2.0f;

    float MinStep() const { return minStep_; }
    void SetMinStep(float worldUnits) { minStep_ = worldUnits > 0.0f ? worldUnits : 0.0f; }

    double Lifetime() const { return lifetime_; }
    void SetLifetime(double seconds) { lifetime_ = seconds > 0.0 ? seconds : 0.0; }
    void SetWidth(float head, float tail);
    void SetColors(Color head, Color tail);
    void Clear() { points_.clear(); }
    std::size_t PointCount() const { return points_.size(); }

    void Draw(DrawContext& context, const render::Affine2& objectToScreen) override;

protected:
    void OnEnabled() override { Clear(); }
    void OnUpdate() override;

private:
    struct Sample {
        Vec2 position;
        double time;
    };

    double lifetime_ = 0.25;
    float minStep_ = kMinStep;
    float headWidth_ = 24.0f;
    float tailWidth_ = 0.0f;
    Color headColor_;
    Color tailColor_{1.0f, 1.0f, 1.0f, 0.0f};
    std::deque<Sample> points_;
    std::vector<render::LinePoint> scratch_;
    render::Mesh mesh_;
};

}  // namespace engine::ui
