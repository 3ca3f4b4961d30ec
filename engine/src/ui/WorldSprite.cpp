/*
 * Draws one quad centered on the object's origin, passing a null texture when no picture is set.
 */
#include "engine/ui/WorldSprite.h"

#include "engine/SceneObject.h"

namespace engine::ui {

void WorldSprite::Draw(DrawContext& context, const render::Affine2& objectToScreen) {
    if (color_.a <= 0.0f)
        return;
    const Vec2 rectSize = Object().transform.rectSize;
    // Both sides must be positive for rectSize to count: {100, 0} falls back to size_ for width
    // and height alike.
    const Vec2 size = (rectSize.x > 0.0f && rectSize.y > 0.0f) ? rectSize : size_;
    mesh_.Clear();
    render::MeshBuilder::AddQuad(mesh_, objectToScreen, {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}, color_);
    const render::Texture* texture = picture_ ? picture_->TextureFor(context.renderer) : nullptr;
    context.renderer.DrawTriangles(texture, mesh_.vertices, mesh_.indices);
}

}  // namespace engine::ui
