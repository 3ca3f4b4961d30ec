#pragma once
// Draws plain rectangles straight into the headless renderer's ARGB8888 surface.
// SDL's software renderer scales, tints and blends a texture in several generic
// passes (with a temporary surface per draw); one bilinear pass over
// premultiplied texels, two channels at a time in one integer, does the same
// several times faster. Blending follows SDL_BLENDMODE_BLEND, so both paths
// agree on what every pixel means.

#include <cstdint>
#include <vector>

#include "engine/render/Colors.h"
#include "engine/render/Image.h"

struct SDL_Surface;
struct SDL_FRect;

namespace engine::sdl {

class SurfaceBlitter {
public:
    // A picture prepared for blitting: premultiplied, in the surface's pixel order.
    struct Texels {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;

        bool Empty() const { return pixels.empty(); }
    };

    static Texels Prepare(const render::Image& image);

    void Blit(SDL_Surface* target, const Texels& texels, const SDL_FRect& rect, render::Rgba8 tint);
    // A turned (or sheared) rectangle showing the whole picture in one tint: the
    // screen places of its top-left, top-right and bottom-left corners. Every
    // pixel whose centre falls inside takes a bilinear sample, as Blit does, so
    // a spinning sprite costs about what a still one does rather than SDL's
    // general triangle path.
    void BlitTurned(SDL_Surface* target, const Texels& texels, const float (&topLeft)[2], const float (&topRight)[2],
                    const float (&bottomLeft)[2], render::Rgba8 tint);
    void Fill(SDL_Surface* target, const SDL_FRect& rect, render::Rgba8 color);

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
