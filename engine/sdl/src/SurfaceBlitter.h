#pragma once
// Draws plain rectangles straight into the headless renderer's ARGB8888 surface.
// SDL's software renderer scales, tints and blends a texture in several generic
// passes (with a temporary surface per draw); one bilinear pass over
// premultiplied texels does the same several times faster. Blending follows
// SDL_BLENDMODE_BLEND, so both paths agree on every pixel's meaning.

#include <cstdint>
#include <vector>

#include "engine/render/Colors.h"
#include "engine/render/Image.h"

struct SDL_Surface;
struct SDL_FRect;

namespace engine::sdl {

class SurfaceBlitter {
 public:
  // `texels` hold premultiplied alpha (see Premultiply).
  void Blit(SDL_Surface* target, const render::Image& texels, const SDL_FRect& rect,
            render::Rgba8 tint);
  void Fill(SDL_Surface* target, const SDL_FRect& rect, render::Rgba8 color);

  static render::Image Premultiply(const render::Image& image);

 private:
  // A bilinear sample along one axis: two neighbouring texels and the weight
  // of the second, 0..256.
  struct Tap {
    int first;
    int second;
    std::uint32_t weight;
  };

  // The taps of destination pixel `i` of a span starting at `start` that maps
  // `length` pixels onto `texels` texels.
  static Tap TapFor(int i, float start, float length, int texels);

  std::vector<Tap> columns_;
};

}  // namespace engine::sdl
