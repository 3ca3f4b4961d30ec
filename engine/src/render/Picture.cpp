#include "engine/render/Picture.h"

namespace engine::render {

const Texture* Picture::TextureFor(Renderer& renderer) {
    if (ownerId_ != renderer.Id() || !texture_) {
        texture_ = renderer.CreateTexture(pixels_);
        ownerId_ = renderer.Id();
    }
    return texture_.get();
}

}  // namespace engine::render
