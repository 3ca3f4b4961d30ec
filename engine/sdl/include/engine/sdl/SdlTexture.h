#pragma once
// A texture owned by one SDL_Renderer, blended with straight alpha.

#include <memory>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

class SdlTexture : public render::Texture {
 public:
  // Throws std::runtime_error when SDL cannot make the texture.
  static std::shared_ptr<SdlTexture> Create(SDL_Renderer* renderer, const render::Image& image);

  SdlTexture(SDL_Texture* handle, int width, int height)
      : Texture(width, height), handle_(handle) {}
  ~SdlTexture() override;

  SDL_Texture* Handle() const { return handle_; }

 private:
  SDL_Texture* handle_;
};

}  // namespace engine::sdl
