#include "engine/sdl/SdlRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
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

// Whether the four corners from `first` show the whole texture in one tint on
// a parallelogram (a turned or scaled rectangle), as MeshBuilder lays a quad.
bool WholeTextureQuad(std::span<const render::Vertex> v, std::size_t first) {
    const render::Vertex* q = v.data() + first;
    const bool wholeTexture = q[0].u == 0.0f && q[0].v == 0.0f && q[1].u == 1.0f && q[1].v == 0.0f && q[2].u == 1.0f &&
                              q[2].v == 1.0f && q[3].u == 0.0f && q[3].v == 1.0f;
    const bool oneColour = q[1].color == q[0].color && q[2].color == q[0].color && q[3].color == q[0].color;
    // Opposite corners share their middle.
    const bool parallelogram =
        std::abs(q[0].x + q[2].x - q[1].x - q[3].x) < 0.01f && std::abs(q[0].y + q[2].y - q[1].y - q[3].y) < 0.01f;
    return wholeTexture && oneColour && parallelogram;
}

// Whether a mesh is quads only, each its four corners in MeshBuilder's order,
// each showing the whole texture in one tint.
bool WholeTextureQuads(std::span<const render::Vertex> v, std::span<const int> indices) {
    static constexpr int kQuad[] = {0, 1, 2, 0, 2, 3};
    constexpr std::size_t kCorners = 4;
    constexpr std::size_t kIndices = std::size(kQuad);
    if (v.empty() || v.size() % kCorners != 0 || indices.size() != v.size() / kCorners * kIndices)
        return false;
    for (std::size_t quad = 0; quad < v.size() / kCorners; ++quad) {
        for (std::size_t i = 0; i < kIndices; ++i) {
            if (indices[quad * kIndices + i] != static_cast<int>(quad * kCorners) + kQuad[i])
                return false;
        }
        if (!WholeTextureQuad(v, quad * kCorners))
            return false;
    }
    return true;
}

// The pixels of the bottom of a frame: a copy of the headless surface, or a
// window renderer's target texture.
class SdlLayerCache : public render::LayerCache {
public:
    explicit SdlLayerCache(std::weak_ptr<void> rendererAlive) : rendererAlive_(std::move(rendererAlive)) {}
    ~SdlLayerCache() override {
        // SDL frees a renderer's textures with it.
        if (target != nullptr && !rendererAlive_.expired())
            SDL_DestroyTexture(target);
    }
    SdlLayerCache(const SdlLayerCache&) = delete;
    SdlLayerCache& operator=(const SdlLayerCache&) = delete;

    render::PixelSize size;
    bool kept = false;
    std::vector<std::uint8_t> pixels;  // headless: the surface's rows
    SDL_Texture* target = nullptr;     // window

private:
    std::weak_ptr<void> rendererAlive_;
};

// Runs `copy(row, surfaceRow)` over the rows of a surface, locked when it must be.
template <class Copy>
void ForEachRow(SDL_Surface* surface, Copy copy) {
    if (SDL_MUSTLOCK(surface))
        SDL_LockSurface(surface);
    const std::size_t rowBytes = static_cast<std::size_t>(surface->w) * 4;
    for (int y = 0; y < surface->h; ++y)
        copy(static_cast<std::size_t>(y) * rowBytes, static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch,
             rowBytes);
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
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
    clear_ = clear;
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
    if (blitter_ != nullptr && texture != nullptr && WholeTextureQuads(vertices, indices)) {
        // Turned sprites and particles: our own blit, quad by quad, in their order.
        SDL_RenderFlush(renderer_);
        const auto& texels = static_cast<const SdlTexture*>(texture)->Texels();
        for (std::size_t first = 0; first < vertices.size(); first += 4) {
            const render::Vertex* q = vertices.data() + first;
            const float topLeft[2] = {q[0].x, q[0].y};
            const float topRight[2] = {q[1].x, q[1].y};
            const float bottomLeft[2] = {q[3].x, q[3].y};
            blitter_->BlitTurned(targetSurface_, texels, topLeft, topRight, bottomLeft, q[0].color);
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

std::unique_ptr<render::LayerCache> SdlRenderer::CreateLayerCache() { return std::make_unique<SdlLayerCache>(alive_); }

bool SdlRenderer::BeginLayerCapture(render::LayerCache& base) {
    auto& cache = static_cast<SdlLayerCache&>(base);
    cache.kept = false;
    cache.size = OutputSize();
    if (targetSurface_ != nullptr)
        return true;  // drawn on the surface as usual, copied at the end
    int width = 0;
    int height = 0;
    if (cache.target != nullptr && SDL_QueryTexture(cache.target, nullptr, nullptr, &width, &height) == 0 &&
        (width != cache.size.width || height != cache.size.height)) {
        SDL_DestroyTexture(cache.target);
        cache.target = nullptr;
    }
    if (cache.target == nullptr) {
        cache.target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                         cache.size.width, cache.size.height);
        if (cache.target == nullptr)
            return false;
        // Copied on screen, the kept pixels replace what is there.
        SDL_SetTextureBlendMode(cache.target, SDL_BLENDMODE_NONE);
    }
    if (SDL_SetRenderTarget(renderer_, cache.target) != 0)
        return false;
    const render::Rgba8 c = render::ToRgba8(clear_);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    return true;
}

void SdlRenderer::EndLayerCapture(render::LayerCache& base) {
    auto& cache = static_cast<SdlLayerCache&>(base);
    if (targetSurface_ != nullptr) {
        // The blitter draws at once; SDL's own draws wait in its queue.
        SDL_RenderFlush(renderer_);
        cache.pixels.resize(static_cast<std::size_t>(targetSurface_->w) * targetSurface_->h * 4);
        ForEachRow(targetSurface_, [&](std::size_t offset, const std::uint8_t* row, std::size_t bytes) {
            std::memcpy(cache.pixels.data() + offset, row, bytes);
        });
        cache.kept = true;
        return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, cache.target, nullptr, nullptr);
    cache.kept = true;
}

bool SdlRenderer::DrawLayerCache(const render::LayerCache& base) {
    const auto& cache = static_cast<const SdlLayerCache&>(base);
    if (!cache.kept || !(cache.size == OutputSize()))
        return false;
    if (targetSurface_ != nullptr) {
        // The frame's clear is still queued; it must not land on the kept pixels.
        SDL_RenderFlush(renderer_);
        ForEachRow(targetSurface_, [&](std::size_t offset, std::uint8_t* row, std::size_t bytes) {
            std::memcpy(row, cache.pixels.data() + offset, bytes);
        });
        return true;
    }
    return SDL_RenderCopy(renderer_, cache.target, nullptr, nullptr) == 0;
}

std::optional<render::Image> SdlRenderer::ReadPixels() {
    const render::PixelSize size = OutputSize();
    render::Image image(size.width, size.height);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.Data(), size.width * 4) != 0) {
        return std::nullopt;
    }
    return image;
}

}  // namespace engine::sdl
