#pragma once

#include <memory>

#include "engine/ColorHolder.h"
#include "engine/Component.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Picture.h"
#include "engine/ui/Drawable.h"

namespace engine::ui {

// A picture in the world (thrown fruit, their halves, splashes), seen through
// the camera. It covers its object's rectangle, or `size` world units when the
// object has none, and turns and scales with the object.
class WorldSprite : public Component, public Drawable, public ColorHolder {
public:
    const std::shared_ptr<render::Picture>& GetPicture() const { return picture_; }
    void SetPicture(std::shared_ptr<render::Picture> picture) { picture_ = std::move(picture); }
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }

    Color GetColor() const override { return color_; }
    void SetColor(Color color) override { color_ = color; }

    void Draw(DrawContext& context, const render::Affine2& objectToScreen) override;

private:
    std::shared_ptr<render::Picture> picture_;
    Vec2 size_{100.0f, 100.0f};
    Color color_;
    render::Mesh mesh_;
};

}  // namespace engine::ui
