#pragma once

#include <memory>

#include "engine/ColorHolder.h"
#include "engine/Component.h"
#include "engine/FillHolder.h"
#include "engine/TouchTarget.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Picture.h"
#include "engine/ui/Drawable.h"

namespace engine::ui {

enum class FillMethod { None, Radial };

// An interface picture filling its object's rectangle: a picture tinted by a
// colour, or the plain colour when it has no picture. A radial fill shows only
// the part swept clockwise from twelve o'clock by the fill amount (timer rings).
// Touches that land on it stop here unless it does not accept touches.
class Image : public Component, public Drawable, public ColorHolder, public FillHolder, public TouchTarget {
public:
    const std::shared_ptr<render::Picture>& GetPicture() const { return picture_; }
    void SetPicture(std::shared_ptr<render::Picture> picture) { picture_ = std::move(picture); }

    Color GetColor() const override { return color_; }
    void SetColor(Color color) override { color_ = color; }

    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    float GetFill() const override { return fill_; }
    void SetFill(float fill) override;
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }

    bool AcceptsTouches() const override { return acceptsTouches_; }
    void SetAcceptsTouches(bool accepts) { acceptsTouches_ = accepts; }

    // A second tint that a button puts on its image to show its state, kept apart
    // from the colour so that colour tweens and state changes do not fight.
    Color StateTint() const { return stateTint_; }
    void SetStateTint(Color tint) { stateTint_ = tint; }

    void Draw(DrawContext& context, const render::Affine2& objectToScreen) override;
    bool AddToSignature(render::DrawSignature& signature) const override;

private:
    std::shared_ptr<render::Picture> picture_;
    Color color_;
    Color stateTint_;
    FillMethod fillMethod_ = FillMethod::None;
    float fill_ = 1.0f;
    bool fillClockwise_ = true;
    bool acceptsTouches_ = true;
    render::Mesh mesh_;
};

}  // namespace engine::ui
