#pragma once

#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vec2.h"
#include "engine/render/MeshBuilder.h"
#include "engine/ui/Drawable.h"

namespace engine::ui {

// A line through points given in its object's frame, its width and colour
// blending from the start to the end (the blade's stroke, guides on a board).
// It draws with the material of its object's slot, if any (MaterialStyle).
class LineRenderer : public Component, public Drawable {
public:
    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points) { points_ = std::move(points); }
    void SetWidth(float start, float end);
    void SetColors(Color start, Color end);
    Color StartColor() const { return startColor_; }
    Color EndColor() const { return endColor_; }
    void SetLoop(bool loop) { loop_ = loop; }

    void Draw(DrawContext& context, const render::Affine2& objectToScreen) override;
    bool AddToSignature(render::DrawSignature& signature) const override;

private:
    std::vector<Vec2> points_;
    float startWidth_ = 8.0f;
    float endWidth_ = 8.0f;
    Color startColor_;
    Color endColor_;
    bool loop_ = false;
    std::vector<render::LinePoint> scratch_;
    render::Mesh mesh_;
};

}  // namespace engine::ui
