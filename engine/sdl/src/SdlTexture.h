#pragma once
// A texture owned by one SDL_Renderer, blended with straight alpha.

#include <memory>

#include "SurfaceBlitter.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

class SdlTexture : public render::Texture {
 public:
  // Throws std::runtime_error when SDL cannot make the texture. With
  // `keepTexels` the texture also keeps its pixels, premultiplied, for the
  // headless renderer's own blits.
  static std::shared_ptr<SdlTexture> Create(SDL_Renderer* renderer, const render::Image& image,
                                            bool keepTexels);

  SdlTexture(SDL_Texture* handle, int width, int height, SurfaceBlitter::Texels texels)
      : Texture(width, height), handle_(handle), texels_(std::move(texels)) {}
  ~SdlTexture() override;

  SDL_Texture* Handle() const { return handle_; }
  // Premultiplied pixels; empty unless kept.
  const SurfaceBlitter::Texels& Texels() const { return texels_; }

 private:
  SDL_Texture* handle_;
  SurfaceBlitter::Texels texels_;
};

}  // namespace engine::sdl
