#include "engine/sdl/SdlRenderer.h"

#include <SDL2/SDL.h>

#include <stdexcept>
#include <string>

#include "engine/sdl/SdlTexture.h"

namespace engine::sdl {

std::unique_ptr<SdlRenderer> SdlRenderer::Headless(render::PixelSize size) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr)
    throw std::runtime_error(std::string("headless surface: ") + SDL_GetError());
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (renderer == nullptr) {
    SDL_FreeSurface(surface);
    throw std::runtime_error(std::string("software renderer: ") + SDL_GetError());
  }
  return std::make_unique<SdlRenderer>(renderer, surface);
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* targetSurface)
    : renderer_(renderer), targetSurface_(targetSurface) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
  SDL_DestroyRenderer(renderer_);
  if (targetSurface_ != nullptr) SDL_FreeSurface(targetSurface_);
}

render::PixelSize SdlRenderer::OutputSize() const {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {w, h};
}

std::shared_ptr<render::Texture> SdlRenderer::CreateTexture(const render::Image& image) {
  return SdlTexture::Create(renderer_, image);
}

void SdlRenderer::BeginFrame(const Color& clear) {
  const render::Rgba8 c = render::ToRgba8(clear);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::DrawTriangles(const render::Texture* texture,
                                std::span<const render::Vertex> vertices,
                                std::span<const int> indices) {
  if (vertices.empty()) return;
  scratch_.resize(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const render::Vertex& v = vertices[i];
    scratch_[i] = SDL_Vertex{{v.x, v.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.u, v.v}};
  }
  SDL_Texture* sdlTexture =
      texture != nullptr ? static_cast<const SdlTexture*>(texture)->Handle() : nullptr;
  SDL_RenderGeometry(renderer_, sdlTexture, scratch_.data(), static_cast<int>(scratch_.size()),
                     indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
}

void SdlRenderer::EndFrame() { SDL_RenderPresent(renderer_); }

std::optional<render::Image> SdlRenderer::ReadPixels() {
  const render::PixelSize size = OutputSize();
  render::Image image(size.width, size.height);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.Data(),
                           size.width * 4) != 0) {
    return std::nullopt;
  }
  return image;
}

}  // namespace engine::sdl
