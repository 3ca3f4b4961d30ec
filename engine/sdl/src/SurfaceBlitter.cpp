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

// dst = src + dst * (1 - srcAlpha), with src premultiplied; channels 0..255 in floats.
inline std::uint32_t Over(std::uint32_t dst, float r, float g, float b, float a) {
  const float keep = 1.0f - a / 255.0f;
  const float da = static_cast<float>((dst >> 24) & 0xFF);
  const float dr = static_cast<float>((dst >> 16) & 0xFF);
  const float dg = static_cast<float>((dst >> 8) & 0xFF);
  const float db = static_cast<float>(dst & 0xFF);
  auto byte = [](float v) { return static_cast<std::uint32_t>(std::min(255.0f, v + 0.5f)); };
  return (byte(a + da * keep) << 24) | (byte(r + dr * keep) << 16) | (byte(g + dg * keep) << 8) |
         byte(b + db * keep);
}

}  // namespace

SurfaceBlitter::Tap SurfaceBlitter::TapFor(int i, float start, float length, int texels) {
  const float s =
      (static_cast<float>(i) + 0.5f - start) * static_cast<float>(texels) / length - 0.5f;
  const float whole = std::floor(s);
  const int first = static_cast<int>(whole);
  return {std::clamp(first, 0, texels - 1), std::clamp(first + 1, 0, texels - 1), s - whole};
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
  // The tint multiplies premultiplied texels: colour by colour times alpha, alpha by alpha.
  const float ta = tint.a / 255.0f;
  const float tr = tint.r / 255.0f * ta;
  const float tg = tint.g / 255.0f * ta;
  const float tb = tint.b / 255.0f * ta;
  const render::Rgba8* source = texels.Data();
  const int width = texels.Width();
  for (int y = ys.begin; y < ys.end; ++y) {
    const Tap row = TapFor(y, rect.y, rect.h, texels.Height());
    const render::Rgba8* upper = source + static_cast<std::ptrdiff_t>(row.first) * width;
    const render::Rgba8* lower = source + static_cast<std::ptrdiff_t>(row.second) * width;
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * target->pitch);
    const float fy = row.weight;
    for (int x = xs.begin; x < xs.end; ++x) {
      const Tap& col = columns_[static_cast<std::size_t>(x - xs.begin)];
      const render::Rgba8 a = upper[col.first];
      const render::Rgba8 b = upper[col.second];
      const render::Rgba8 c = lower[col.first];
      const render::Rgba8 d = lower[col.second];
      const float fx = col.weight;
      const float wa = (1.0f - fx) * (1.0f - fy);
      const float wb = fx * (1.0f - fy);
      const float wc = (1.0f - fx) * fy;
      const float wd = fx * fy;
      const float alpha = (a.a * wa + b.a * wb + c.a * wc + d.a * wd) * ta;
      if (alpha < 0.5f) continue;
      out[x] = Over(out[x], (a.r * wa + b.r * wb + c.r * wc + d.r * wd) * tr,
                    (a.g * wa + b.g * wb + c.g * wc + d.g * wd) * tg,
                    (a.b * wa + b.b * wb + c.b * wc + d.b * wd) * tb, alpha);
    }
  }
}

void SurfaceBlitter::Fill(SDL_Surface* target, const SDL_FRect& rect, render::Rgba8 color) {
  if (color.a == 0) return;
  const PixelSpan xs = Cover(rect.x, rect.w, target->w);
  const PixelSpan ys = Cover(rect.y, rect.h, target->h);
  const float a = color.a;
  const float r = color.r * a / 255.0f;
  const float g = color.g * a / 255.0f;
  const float b = color.b * a / 255.0f;
  for (int y = ys.begin; y < ys.end; ++y) {
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * target->pitch);
    for (int x = xs.begin; x < xs.end; ++x) out[x] = Over(out[x], r, g, b, a);
  }
}

}  // namespace engine::sdl
