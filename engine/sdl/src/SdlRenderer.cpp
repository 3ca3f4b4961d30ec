#include "engine/sdl/SdlRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>

#include "SdlTexture.h"
#include "SurfaceBlitter.h"

namespace engine::sdl {

namespace {

constexpr std::size_t kCornersPerTriangle = 3;

// The unrotated, uniformly tinted rectangle showing a whole texture (or a flat
// colour) that most interface images are. The software renderer blits those
// far faster than it fills the same two triangles.
std::optional<SDL_FRect> PlainRectangle(std::span<const render::Vertex> v, std::span<const int> indices) {
    static constexpr int kQuad[] = {0, 1, 2, 0, 2, 3};
    if (v.size() != 4 || !std::equal(indices.begin(), indices.end(), std::begin(kQuad), std::end(kQuad))) {
        return std::nullopt;
    }
    const bool aligned = v[0].y == v[1].y && v[1].x == v[2].x && v[2].y == v[3].y && v[3].x == v[0].x &&
                         v[1].x > v[0].x && v[3].y > v[0].y;
    const bool wholeTexture = v[0].u == 0.0f && v[0].v == 0.0f && v[1].u == 1.0f && v[1].v == 0.0f && v[2].u == 1.0f &&
                              v[2].v == 1.0f && v[3].u == 0.0f && v[3].v == 1.0f;
    const bool oneColour = v[1].color == v[0].color && v[2].color == v[0].color && v[3].color == v[0].color;
    if (!aligned || !wholeTexture || !oneColour)
        return std::nullopt;
    return SDL_FRect{v[0].x, v[0].y, v[1].x - v[0].x, v[3].y - v[0].y};
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::Headless(render::PixelSize size) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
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
    : renderer_(renderer),
      targetSurface_(targetSurface),
      blitter_(targetSurface != nullptr ? std::make_unique<SurfaceBlitter>() : nullptr) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    alive_.reset();
    SDL_DestroyRenderer(renderer_);
    if (targetSurface_ != nullptr)
        SDL_FreeSurface(targetSurface_);
}

render::PixelSize SdlRenderer::OutputSize() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

std::shared_ptr<render::Texture> SdlRenderer::CreateTexture(const render::Image& image) {
    return SdlTexture::Create(renderer_, image, blitter_ != nullptr, alive_);
}

void SdlRenderer::BeginFrame(const Color& clear) {
    const render::Rgba8 c = render::ToRgba8(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::DrawTriangles(const render::Texture* texture, std::span<const render::Vertex> vertices,
                                std::span<const int> indices, BlendMode blend) {
    if (vertices.empty())
        return;
    SDL_Texture* sdlTexture = texture != nullptr ? static_cast<const SdlTexture*>(texture)->Handle() : nullptr;
    if (blend == BlendMode::Additive) {
        // Rare enough (glows, sparks) to take SDL's general path, whose blend
        // comes from the texture, or from the renderer for untextured triangles.
        // Both are put back at once, since everything else alpha-blends.
        if (sdlTexture != nullptr) {
            SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_ADD);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_ADD);
        }
        // One triangle at a time: SDL's software renderer turns two triangles
        // that make a rectangle into a rectangle fill, which alpha-blends.
        const std::size_t count = indices.empty() ? vertices.size() : indices.size();
        for (std::size_t first = 0; first + kCornersPerTriangle <= count; first += kCornersPerTriangle) {
            if (indices.empty()) {
                DrawGeometry(sdlTexture, vertices.subspan(first, kCornersPerTriangle), {});
            } else {
                DrawGeometry(sdlTexture, vertices, indices.subspan(first, kCornersPerTriangle));
            }
        }
        if (sdlTexture != nullptr) {
            SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
        return;
    }
    if (const std::optional<SDL_FRect> rect = PlainRectangle(vertices, indices)) {
        const render::Rgba8 c = vertices[0].color;
        if (blitter_ != nullptr) {
            // What SDL has queued must land first, or it would cover this rectangle.
            SDL_RenderFlush(renderer_);
            if (texture == nullptr) {
                blitter_->Fill(targetSurface_, *rect, c);
            } else {
                blitter_->Blit(targetSurface_, static_cast<const SdlTexture*>(texture)->Texels(), *rect, c);
            }
            return;
        }
        if (sdlTexture == nullptr) {
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer_, &*rect);
        } else {
            SDL_SetTextureColorMod(sdlTexture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(sdlTexture, c.a);
            SDL_RenderCopyF(renderer_, sdlTexture, nullptr, &*rect);
            // Geometry draws take their tint from the vertices alone.
            SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
            SDL_SetTextureAlphaMod(sdlTexture, 255);
        }
        return;
    }
    DrawGeometry(sdlTexture, vertices, indices);
}

void SdlRenderer::DrawGeometry(SDL_Texture* texture, std::span<const render::Vertex> vertices,
                               std::span<const int> indices) {
    scratch_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const render::Vertex& v = vertices[i];
        scratch_[i] = SDL_Vertex{{v.x, v.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.u, v.v}};
    }
    SDL_RenderGeometry(renderer_, texture, scratch_.data(), static_cast<int>(scratch_.size()),
                       indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
}

void SdlRenderer::EndFrame() { SDL_RenderPresent(renderer_); }

std::optional<render::Image> SdlRenderer::ReadPixels() {
    const render::PixelSize size = OutputSize();
    render::Image image(size.width, size.height);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.Data(), size.width * 4) != 0) {
        return std::nullopt;
    }
    return image;
}

}  // namespace engine::sdl
