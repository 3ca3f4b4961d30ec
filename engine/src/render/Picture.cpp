#include "engine/render/Picture.h"

namespace engine::render {

const Texture* Picture::TextureFor(Renderer& renderer) {
  if (owner_ != &renderer || !texture_) {
    texture_ = renderer.CreateTexture(pixels_);
    owner_ = &renderer;
  }
  return texture_.get();
}

}  // namespace engine::render
