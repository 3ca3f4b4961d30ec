#include "SurfaceBlitter.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::sdl {

namespace {

struct PixelSpan {
  int begin;
  int end;  // exclusive
};

// The pixels whose centres lie inside [start, start + length), clipped to [0, limit).
PixelSpan Cover(float start, float length, int limit) {
  const int begin = std::max(0, static_cast<int>(std::ceil(start - 0.5f)));
  const int end = std::min(limit, static_cast<int>(std::ceil(start + length - 0.5f)));
  return {begin, std::max(begin, end)};
}

// x / 255 for x in 0..255 * 255, rounded, without a division.
inline std::uint32_t Div255(std::uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// dst = src + dst * (1 - srcAlpha), with src premultiplied, in 8-bit channels.
inline std::uint32_t Over(std::uint32_t dst, std::uint32_t r, std::uint32_t g, std::uint32_t b,
                          std::uint32_t a) {
  const std::uint32_t keep = 255 - a;
  const std::uint32_t da = a + Div255(((dst >> 24) & 0xFF) * keep);
  const std::uint32_t dr = r + Div255(((dst >> 16) & 0xFF) * keep);
  const std::uint32_t dg = g + Div255(((dst >> 8) & 0xFF) * keep);
  const std::uint32_t db = b + Div255((dst & 0xFF) * keep);
  return (std::min(da, 255u) << 24) | (std::min(dr, 255u) << 16) | (std::min(dg, 255u) << 8) |
         std::min(db, 255u);
}

}  // namespace

SurfaceBlitter::Tap SurfaceBlitter::TapFor(int i, float start, float length, int texels) {
  const float s =
      (static_cast<float>(i) + 0.5f - start) * static_cast<float>(texels) / length - 0.5f;
  const float whole = std::floor(s);
  const int first = static_cast<int>(whole);
  const auto weight = static_cast<std::uint32_t>(std::lround((s - whole) * 256.0f));
  return {std::clamp(first, 0, texels - 1), std::clamp(first + 1, 0, texels - 1), weight};
}

render::Image SurfaceBlitter::Premultiply(const render::Image& image) {
  render::Image out(image.Width(), image.Height());
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const render::Rgba8 p = image.At(x, y);
      auto scale = [&](std::uint8_t c) { return static_cast<std::uint8_t>((c * p.a + 127) / 255); };
      out.Set(x, y, {scale(p.r), scale(p.g), scale(p.b), p.a});
    }
  }
  return out;
}

void SurfaceBlitter::Blit(SDL_Surface* target, const render::Image& texels, const SDL_FRect& rect,
                          render::Rgba8 tint) {
  if (texels.Empty() || tint.a == 0) return;
  const PixelSpan xs = Cover(rect.x, rect.w, target->w);
  const PixelSpan ys = Cover(rect.y, rect.h, target->h);
  if (xs.begin >= xs.end || ys.begin >= ys.end) return;
  columns_.resize(static_cast<std::size_t>(xs.end - xs.begin));
  for (int x = xs.begin; x < xs.end; ++x) {
    columns_[static_cast<std::size_t>(x - xs.begin)] = TapFor(x, rect.x, rect.w, texels.Width());
  }
  // The tint multiplies premultiplied texels: colour by colour times alpha,
  // alpha by alpha; as 0..256 factors so that a shift divides.
  const std::uint32_t ta = tint.a + (tint.a >> 7);
  const std::uint32_t tr = (Div255(tint.r * tint.a) * 257) >> 8;
  const std::uint32_t tg = (Div255(tint.g * tint.a) * 257) >> 8;
  const std::uint32_t tb = (Div255(tint.b * tint.a) * 257) >> 8;
  const render::Rgba8* source = texels.Data();
  const int width = texels.Width();
  for (int y = ys.begin; y < ys.end; ++y) {
    const Tap row = TapFor(y, rect.y, rect.h, texels.Height());
    const render::Rgba8* upper = source + static_cast<std::ptrdiff_t>(row.first) * width;
    const render::Rgba8* lower = source + static_cast<std::ptrdiff_t>(row.second) * width;
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * target->pitch);
    const std::uint32_t fy = row.weight;
    for (int x = xs.begin; x < xs.end; ++x) {
      const Tap& col = columns_[static_cast<std::size_t>(x - xs.begin)];
      const render::Rgba8 a = upper[col.first];
      const render::Rgba8 b = upper[col.second];
      const render::Rgba8 c = lower[col.first];
      const render::Rgba8 d = lower[col.second];
      // Bilinear weights in 1/65536ths.
      const std::uint32_t fx = col.weight;
      const std::uint32_t wa = (256 - fx) * (256 - fy);
      const std::uint32_t wb = fx * (256 - fy);
      const std::uint32_t wc = (256 - fx) * fy;
      const std::uint32_t wd = fx * fy;
      auto mix = [&](std::uint8_t pa, std::uint8_t pb, std::uint8_t pc, std::uint8_t pd) {
        return (pa * wa + pb * wb + pc * wc + pd * wd + 32768) >> 16;
      };
      const std::uint32_t alpha = (mix(a.a, b.a, c.a, d.a) * ta) >> 8;
      if (alpha == 0) continue;
      out[x] =
          Over(out[x], (mix(a.r, b.r, c.r, d.r) * tr) >> 8, (mix(a.g, b.g, c.g, d.g) * tg) >> 8,
               (mix(a.b, b.b, c.b, d.b) * tb) >> 8, alpha);
    }
  }
}

void SurfaceBlitter::Fill(SDL_Surface* target, const SDL_FRect& rect, render::Rgba8 color) {
  if (color.a == 0) return;
  const PixelSpan xs = Cover(rect.x, rect.w, target->w);
  const PixelSpan ys = Cover(rect.y, rect.h, target->h);
  const std::uint32_t a = color.a;
  const std::uint32_t r = Div255(color.r * a);
  const std::uint32_t g = Div255(color.g * a);
  const std::uint32_t b = Div255(color.b * a);
  for (int y = ys.begin; y < ys.end; ++y) {
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * target->pitch);
    for (int x = xs.begin; x < xs.end; ++x) out[x] = Over(out[x], r, g, b, a);
  }
}

}  // namespace engine::sdl
