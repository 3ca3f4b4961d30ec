#include "engine/sdl/SdlTexture.h"

#include <SDL2/SDL.h>

#include <stdexcept>
#include <string>

namespace engine::sdl {

std::shared_ptr<SdlTexture> SdlTexture::Create(SDL_Renderer* renderer, const render::Image& image) {
  // SDL refuses zero-sized textures; an empty picture becomes one clear pixel.
  const render::Image fallback(1, 1);
  const render::Image& source = image.Empty() ? fallback : image;
  SDL_Texture* handle = SDL_CreateTexture(
      renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, source.Width(), source.Height());
  if (handle == nullptr) throw std::runtime_error(std::string("texture: ") + SDL_GetError());
  SDL_UpdateTexture(handle, nullptr, source.Data(), source.Width() * 4);
  SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
  return std::make_shared<SdlTexture>(handle, source.Width(), source.Height());
}

SdlTexture::~SdlTexture() { SDL_DestroyTexture(handle_); }

}  // namespace engine::sdl
