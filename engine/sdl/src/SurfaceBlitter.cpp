/*
 * Draws pictures and flat colours onto a 32-bit surface with integer arithmetic. A picture goes
 * through Prepare once, and the Texels it returns can then be drawn repeatedly by Blit or
 * BlitTurned; Fill needs only a colour. Each draw clips its shape to spans of target pixels, and
 * the picture draws then sample, tint and blend pixel by pixel. Blit refills columns_ on each
 * draw, so one blitter cannot serve two Blit calls at once.
 */
#include "SurfaceBlitter.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

// Two 8-bit channels sit in the low bytes of two 16-bit lanes, so one
// multiplication scales both without spilling into each other.
constexpr std::uint32_t kLanes = 0x00FF00FF;

struct PixelSpan {
    int begin;
    int end;  // exclusive
};

// The pixels whose centres lie inside [start, start + length), clipped to [0, limit).
PixelSpan Cover(float start, float length, int limit) {
    // Pixel i has its centre at i + 0.5, hence the ceil at both ends: start 2.5 and length 3 give
    // 2 and 5, so pixels 2, 3 and 4. A centre exactly on a shared edge goes to the rectangle that
    // starts there.
    const int begin = std::max(0, static_cast<int>(std::ceil(start - 0.5f)));
    const int end = std::min(limit, static_cast<int>(std::ceil(start + length - 0.5f)));
    // A negative length or a start beyond limit would put end before begin; raising it makes the
    // span empty.
    return {begin, std::max(begin, end)};
}

// Every channel of `p` times `factor` / 256.
inline std::uint32_t Scale(std::uint32_t p, std::uint32_t factor) {
    const std::uint32_t rb = (((p & kLanes) * factor) >> 8) & kLanes;
    // Shifted down before multiplying, since alpha in the top byte times 256 would not fit in 32
    // bits.
    const std::uint32_t ag = ((((p >> 8) & kLanes) * factor) >> 8) & kLanes;
    return rb | (ag << 8);
}

// Each channel times its own factor / 256 (alpha, red, green, blue order).
inline std::uint32_t ScaleEach(std::uint32_t p, std::uint32_t fa, std::uint32_t fr, std::uint32_t fg,
                               std::uint32_t fb) {
    return ((((p >> 24) & 0xFF) * fa >> 8) << 24) | ((((p >> 16) & 0xFF) * fr >> 8) << 16) |
           ((((p >> 8) & 0xFF) * fg >> 8) << 8) | ((p & 0xFF) * fb >> 8);
}

// Lane-wise sum of two pixels, each channel clamped at 255.
inline std::uint32_t AddSaturated(std::uint32_t a, std::uint32_t b) {
    std::uint32_t rb = (a & kLanes) + (b & kLanes);
    std::uint32_t ag = ((a >> 8) & kLanes) + ((b >> 8) & kLanes);
    // A sum above 255 sets the bit just above its channel. For 200 + 100 = 0x12C that is 0x100,
    // and 0x100 - 0x001 = 0xFF fills the channel; without overflow the term is 0.
    const std::uint32_t rbOver = rb & 0x01000100;
    const std::uint32_t agOver = ag & 0x01000100;
    rb = (rb | (rbOver - (rbOver >> 8))) & kLanes;
    ag = (ag | (agOver - (agOver >> 8))) & kLanes;
    return rb | (ag << 8);
}

// Premultiplied source over the destination: src + dst * (1 - srcAlpha).
inline std::uint32_t Over(std::uint32_t dst, std::uint32_t src) {
    // An opaque source gives 0 and hides the destination; a clear one gives 255, widened to 256
    // below so that the destination stays unchanged.
    const std::uint32_t keep = 255 - (src >> 24);
    return AddSaturated(src, Scale(dst, keep + (keep >> 7)));
}

// Four texels mixed with weights that sum to 256.
inline std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t wa,
                         std::uint32_t wb, std::uint32_t wc, std::uint32_t wd) {
    // With weights summing to 256 a lane reaches at most 255 * 256 = 65280, which fits its 16
    // bits.
    const std::uint32_t rb =
        (((a & kLanes) * wa + (b & kLanes) * wb + (c & kLanes) * wc + (d & kLanes) * wd) >> 8) & kLanes;
    const std::uint32_t ag =
        ((((a >> 8) & kLanes) * wa + ((b >> 8) & kLanes) * wb + ((c >> 8) & kLanes) * wc + ((d >> 8) & kLanes) * wd) >>
         8) &
        kLanes;
    return rb | (ag << 8);
}

// 0..255 as a factor 0..256, so that 255 leaves a channel unchanged.
inline std::uint32_t Factor(std::uint32_t value) { return value + (value >> 7); }

// Within a hundredth of a pixel: a picture drawn at its own size on whole pixels.
bool SamePixels(float a, float b) { return std::abs(a - b) < 0.01f; }

std::uint32_t* Row(SDL_Surface* target, int y) {
    // pitch counts bytes and may include padding, so the offset is applied before the cast to
    // pixels.
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * target->pitch);
}

}  // namespace

// The last half moves from texel edges to texel centres. With 2 texels over 4 pixels from 0, pixel
// 1 lands at 1.5 * 2 / 4 - 0.5 = 0.25: texels 0 and 1, weight 64. length must not be 0; Blit
// returns on an empty span first.
SurfaceBlitter::Tap SurfaceBlitter::TapFor(int i, float start, float length, int texels) {
    const float s = (static_cast<float>(i) + 0.5f - start) * static_cast<float>(texels) / length - 0.5f;
    // floor, not a cast, because s can be negative: pixel 0 of that example is at -0.25, so whole
    // is -1. Clamping then puts both taps on texel 0, repeating the edge.
    const float whole = std::floor(s);
    const int first = static_cast<int>(whole);
    const auto weight = static_cast<std::uint32_t>((s - whole) * 256.0f + 0.5f);
    return {std::clamp(first, 0, texels - 1), std::clamp(first + 1, 0, texels - 1), std::min(weight, 256u)};
}

// Texel (x, y) ends up at y * width + x, the layout the draws index. The values are copied, so a
// changed image needs another Prepare.
SurfaceBlitter::Texels SurfaceBlitter::Prepare(const render::Image& image) {
    Texels out{image.Width(), image.Height(), {}};
    out.pixels.reserve(static_cast<std::size_t>(image.Width()) * static_cast<std::size_t>(image.Height()));
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const render::Rgba8 p = image.At(x, y);
            // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100. No colour
            // exceeds its alpha, so the draws can skip a texel of alpha 0.
            auto times = [&](std::uint32_t c) { return (c * p.a + 127) / 255; };
            out.pixels.push_back((std::uint32_t{p.a} << 24) | (times(p.r) << 16) | (times(p.g) << 8) | times(p.b));
        }
    }
    return out;
}

void SurfaceBlitter::Blit(SDL_Surface* target, const Texels& texels, const SDL_FRect& rect, render::Rgba8 tint) {
    if (texels.Empty() || tint.a == 0)
        return;
    const PixelSpan xs = Cover(rect.x, rect.w, target->w);
    const PixelSpan ys = Cover(rect.y, rect.h, target->h);
    if (xs.begin >= xs.end || ys.begin >= ys.end)
        return;
    // The horizontal taps are the same for every row, so they are worked out once per draw.
    columns_.resize(static_cast<std::size_t>(xs.end - xs.begin));
    for (int x = xs.begin; x < xs.end; ++x) {
        columns_[static_cast<std::size_t>(x - xs.begin)] = TapFor(x, rect.x, rect.w, texels.width);
    }
    // A premultiplied texel takes the tint's colour times its alpha, and its alpha.
    const std::uint32_t fa = Factor(tint.a);
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
    // Tint colour and alpha become one factor: red 128 at alpha 128 gives 129 * 129 >> 8 = 65.
    // With a white tint all three equal fa, so one Scale does for the whole texel.
    const std::uint32_t fr = Factor(tint.r) * fa >> 8;
    const std::uint32_t fg = Factor(tint.g) * fa >> 8;
    const std::uint32_t fb = Factor(tint.b) * fa >> 8;
    const std::uint32_t* source = texels.pixels.data();
    // An opaque texel untinted covers what is below: stored as it is.
    const bool plain = white && tint.a == 255;
    const auto tinted = [&](std::uint32_t texel) {
        return white ? Scale(texel, fa) : ScaleEach(texel, fa, fr, fg, fb);
    };
    // The tolerance is far below half a pixel, so Cover picks the same pixels as the rounded place
    // and the texel indices stay within the picture.
    if (SamePixels(rect.w, static_cast<float>(texels.width)) && SamePixels(rect.h, static_cast<float>(texels.height)) &&
        SamePixels(rect.x, std::round(rect.x)) && SamePixels(rect.y, std::round(rect.y))) {
        // Texel for pixel: the bilinear weights would all fall on one texel.
        const int left = static_cast<int>(std::round(rect.x));
        const int top = static_cast<int>(std::round(rect.y));
        for (int y = ys.begin; y < ys.end; ++y) {
            // Moved back by left so that the screen column indexes it directly: with left at 10,
            // in[12] is texel 2 of the row.
            const std::uint32_t* in = source + static_cast<std::ptrdiff_t>(y - top) * texels.width - left;
            std::uint32_t* out = Row(target, y);
            for (int x = xs.begin; x < xs.end; ++x) {
                const std::uint32_t texel = plain ? in[x] : tinted(in[x]);
                const std::uint32_t alpha = texel >> 24;
                if (alpha == 0)
                    continue;
                out[x] = plain && alpha == 255 ? texel : Over(out[x], texel);
            }
        }
        return;
    }
    for (int y = ys.begin; y < ys.end; ++y) {
        const Tap row = TapFor(y, rect.y, rect.h, texels.height);
        const std::uint32_t* upper = source + static_cast<std::ptrdiff_t>(row.first) * texels.width;
        const std::uint32_t* lower = source + static_cast<std::ptrdiff_t>(row.second) * texels.width;
        std::uint32_t* out = Row(target, y);
        const std::uint32_t fy = row.weight;
        for (int x = xs.begin; x < xs.end; ++x) {
            const Tap& col = columns_[static_cast<std::size_t>(x - xs.begin)];
            const std::uint32_t fx = col.weight;
            // Truncated weights, the last one taking the rest: they sum to exactly 256.
            const std::uint32_t wa = ((256 - fx) * (256 - fy)) >> 8;
            const std::uint32_t wb = (fx * (256 - fy)) >> 8;
            const std::uint32_t wc = ((256 - fx) * fy) >> 8;
            // With fx = fy = 100 the others are 95, 60 and 60, so this is 41, where the product
            // alone gives 39. A sum of 254 would turn an opaque texel's alpha into 253 and let the
            // background through.
            const std::uint32_t wd = 256 - wa - wb - wc;
            std::uint32_t texel =
                Mix(upper[col.first], upper[col.second], lower[col.first], lower[col.second], wa, wb, wc, wd);
            texel = plain ? texel : tinted(texel);
            const std::uint32_t alpha = texel >> 24;
            if (alpha == 0)
                continue;
            out[x] = plain && alpha == 255 ? texel : Over(out[x], texel);
        }
    }
}

// Works backwards from the screen: the edge vectors are inverted into texel steps per pixel, and
// each row of the clipped bounding box is narrowed to the stretch inside the shape before it is
// sampled.
void SurfaceBlitter::BlitTurned(SDL_Surface* target, const Texels& texels, const float (&topLeft)[2],
                                const float (&topRight)[2], const float (&bottomLeft)[2], render::Rgba8 tint) {
    if (texels.Empty() || tint.a == 0)
        return;
    // The corners span the picture: screen = topLeft + u * across + v * down, u and v in [0, 1).
    const float ax = topRight[0] - topLeft[0];
    const float ay = topRight[1] - topLeft[1];
    const float dx = bottomLeft[0] - topLeft[0];
    const float dy = bottomLeft[1] - topLeft[1];
    // The signed area of the shape. Near 0 the edges are parallel or have no length, and the
    // divisions below would blow up; a negative value means a mirrored picture, which the inverse
    // handles as well.
    const float det = ax * dy - ay * dx;
    if (std::abs(det) < 1e-6f)
        return;
    // The inverse map, in texels: how u and v (times the picture's size) move per screen pixel.
    const float width = static_cast<float>(texels.width);
    const float height = static_cast<float>(texels.height);
    // For a quarter turn with ax = 0, ay = 10, dx = -10 and dy = 0, det is 100 and a picture 20
    // texels wide gets uPerX = 0 and uPerY = 2: going down the screen walks along a texel row.
    const float uPerX = dy / det * width;
    const float uPerY = -dx / det * width;
    const float vPerX = -ay / det * height;
    const float vPerY = ax / det * height;
    // The fourth corner is the top-right one moved by the down edge.
    const float minX = std::min({topLeft[0], topRight[0], bottomLeft[0], topRight[0] + dx});
    const float maxX = std::max({topLeft[0], topRight[0], bottomLeft[0], topRight[0] + dx});
    const float minY = std::min({topLeft[1], topRight[1], bottomLeft[1], topRight[1] + dy});
    const float maxY = std::max({topLeft[1], topRight[1], bottomLeft[1], topRight[1] + dy});
    const PixelSpan xs = Cover(minX, maxX - minX, target->w);
    const PixelSpan ys = Cover(minY, maxY - minY, target->h);
    if (xs.begin >= xs.end || ys.begin >= ys.end)
        return;
    const std::uint32_t fa = Factor(tint.a);
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
    const std::uint32_t fr = Factor(tint.r) * fa >> 8;
    const std::uint32_t fg = Factor(tint.g) * fa >> 8;
    const std::uint32_t fb = Factor(tint.b) * fa >> 8;
    const bool plain = white && tint.a == 255;
    const std::uint32_t* source = texels.pixels.data();
    const int lastColumn = texels.width - 1;
    const int lastRow = texels.height - 1;
    // Sample places in 16.16 fixed point, half a texel back, so that the whole
    // part is the upper-left texel of the four mixed and the fraction its weight.
    constexpr float kOne = 65536.0f;
    // The whole part has 16 bits with its sign, so steps and sample places must stay below 32768
    // texels. Cutting a step to 1/65536 loses under 0.02 texel over 1000 pixels.
    const auto stepS = static_cast<std::int32_t>(uPerX * kOne);
    const auto stepT = static_cast<std::int32_t>(vPerX * kOne);
    for (int y = ys.begin; y < ys.end; ++y) {
        const float py = static_cast<float>(y) + 0.5f - topLeft[1];
        const float px = static_cast<float>(xs.begin) + 0.5f - topLeft[0];
        const float rowS = px * uPerX + py * uPerY;
        const float rowT = px * vPerX + py * vPerY;
        // The pixels of this row whose centres fall inside: where both 0 <= s < width and 0 <= t < height.
        float from = 0.0f;
        float to = static_cast<float>(xs.end - xs.begin);
        // Narrows from..to, counted in pixels from xs.begin, to where the sample place is inside
        // the picture. A negative step swaps the two crossings, hence min and max: start 11, step
        // -2 and limit 10 give 0.5 and 5.5, so pixels 1 to 5.
        const auto within = [&from, &to](float start, float perPixel, float limit) {
            // The place hardly changes along the row, so start alone decides for all of it. An
            // emptied range stays empty, since later calls only narrow it.
            if (std::abs(perPixel) < 1e-9f) {
                if (start < 0.0f || start >= limit)
                    to = from;
                return;
            }
            const float a = -start / perPixel;
            const float b = (limit - start) / perPixel;
            from = std::max(from, std::min(a, b));
            to = std::min(to, std::max(a, b));
        };
        within(rowS, uPerX, width);
        within(rowT, vPerX, height);
        if (from >= to)
            continue;
        const int first = xs.begin + static_cast<int>(std::ceil(from));
        const int last = std::min(xs.end, xs.begin + static_cast<int>(std::ceil(to)));
        std::uint32_t* out = Row(target, y);
        // Each row starts afresh from the float place, so step errors do not build up from row to
        // row.
        const float startS = rowS + uPerX * static_cast<float>(first - xs.begin);
        const float startT = rowT + vPerX * static_cast<float>(first - xs.begin);
        auto sFixed = static_cast<std::int32_t>((startS - 0.5f) * kOne);
        auto tFixed = static_cast<std::int32_t>((startT - 0.5f) * kOne);
        for (int x = first; x < last; ++x, sFixed += stepS, tFixed += stepT) {
            // The shift rounds down for negative places too: -0.25 is -16384, giving -1 here and a
            // weight of 192 below, as in TapFor.
            const std::int32_t x0 = sFixed >> 16;
            const std::int32_t y0 = tFixed >> 16;
            // Clamping repeats the border texels near the edge and catches the drift of the
            // fixed-point steps.
            const int left = std::clamp(x0, 0, lastColumn);
            const int right = std::clamp(x0 + 1, 0, lastColumn);
            const std::uint32_t* upper =
                source + static_cast<std::ptrdiff_t>(std::clamp(y0, 0, lastRow)) * texels.width;
            const std::uint32_t* lower =
                source + static_cast<std::ptrdiff_t>(std::clamp(y0 + 1, 0, lastRow)) * texels.width;
            const auto fx = static_cast<std::uint32_t>((sFixed >> 8) & 0xFF);
            const auto fy = static_cast<std::uint32_t>((tFixed >> 8) & 0xFF);
            const std::uint32_t wa = ((256 - fx) * (256 - fy)) >> 8;
            const std::uint32_t wb = (fx * (256 - fy)) >> 8;
            const std::uint32_t wc = ((256 - fx) * fy) >> 8;
            const std::uint32_t wd = 256 - wa - wb - wc;
            std::uint32_t texel = Mix(upper[left], upper[right], lower[left], lower[right], wa, wb, wc, wd);
            if (!plain)
                texel = white ? Scale(texel, fa) : ScaleEach(texel, fa, fr, fg, fb);
            const std::uint32_t alpha = texel >> 24;
            if (alpha == 0)
                continue;
            out[x] = plain && alpha == 255 ? texel : Over(out[x], texel);
        }
    }
}

void SurfaceBlitter::Fill(SDL_Surface* target, const SDL_FRect& rect, render::Rgba8 color) {
    if (color.a == 0)
        return;
    const PixelSpan xs = Cover(rect.x, rect.w, target->w);
    const PixelSpan ys = Cover(rect.y, rect.h, target->h);
    const std::uint32_t fa = Factor(color.a);
    // Premultiplied once, as Over expects: red 200 at alpha 128 gives 200 * 129 >> 8 = 100. Empty
    // spans need no test, since the loops then do not run.
    const std::uint32_t src =
        (std::uint32_t{color.a} << 24) | ((color.r * fa >> 8) << 16) | ((color.g * fa >> 8) << 8) | (color.b * fa >> 8);
    for (int y = ys.begin; y < ys.end; ++y) {
        std::uint32_t* out = Row(target, y);
        for (int x = xs.begin; x < xs.end; ++x)
            out[x] = Over(out[x], src);
    }
}

}  // namespace engine::sdl
