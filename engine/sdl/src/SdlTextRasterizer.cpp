/*
 * Measures text and draws it into images with SDL_ttf. Both go through Font, which opens a face at
 * a given size on first use and remembers the result by size and weight. When a font or a
 * rendering is unavailable, callers get fallback sizes or a zero-width image instead of an
 * exception; only the constructor throws.
 */
#include "engine/sdl/SdlTextRasterizer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <stdexcept>

#include "SurfaceImage.h"

namespace engine::sdl {

namespace {

constexpr const char* kRegularFace = "DejaVuSans.ttf";
constexpr const char* kBoldFace = "DejaVuSans-Bold.ttf";
// Sizes outside this range are clamped: below it glyphs are unreadable, above it
// a single run would need a texture larger than renderers accept.
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 512;

}  // namespace

SdlTextRasterizer::SdlTextRasterizer(std::string fontFolder) : fontFolder_(std::move(fontFolder)) {
    // Opening one regular font now makes a wrong folder fail at startup and not at the first text
    // drawn.
    if (Font({32, false}) == nullptr) {
        throw std::runtime_error("no font in " + fontFolder_ + ": " + TTF_GetError());
    }
}

SdlTextRasterizer::~SdlTextRasterizer() {
    for (auto& [key, font] : fonts_) {
        if (font != nullptr)
            TTF_CloseFont(font);
    }
}

TTF_Font* SdlTextRasterizer::Font(const render::FontStyle& style) {
    // The clamped size goes into the key, so requests for 2 and 3 pixels share the entry for 4.
    const int size = std::clamp(style.pixelSize, kMinPixelSize, kMaxPixelSize);
    const auto key = std::make_pair(size, style.bold);
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second;
    TTF_Font* font = TTF_OpenFont((fontFolder_ + "/" + (style.bold ? kBoldFace : kRegularFace)).c_str(), size);
    if (font == nullptr && style.bold) {
        // A missing bold face is not worth failing over: fall back to the regular one.
        font = Font({size, false});
        fonts_[key] = font;
        return font;
    }
    // A failed open is stored as null too, so it is not tried again.
    fonts_[key] = font;
    return font;
}

int SdlTextRasterizer::LineHeight(const render::FontStyle& style) {
    TTF_Font* font = Font(style);
    return font != nullptr ? TTF_FontHeight(font) : style.pixelSize;
}

int SdlTextRasterizer::MeasureWidth(std::string_view utf8, const render::FontStyle& style) {
    TTF_Font* font = Font(style);
    if (font == nullptr || utf8.empty())
        return 0;
    // SDL_ttf wants a terminated string, which a string_view does not promise.
    const std::string text(utf8);
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0)
        return 0;
    return w;
}

render::Image SdlTextRasterizer::Rasterize(std::string_view utf8, const render::FontStyle& style) {
    TTF_Font* font = Font(style);
    if (font == nullptr || utf8.empty())
        return render::Image(0, LineHeight(style));
    const std::string text(utf8);
    // White glyphs take on exactly the colour they are later multiplied by.
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (glyphs == nullptr)
        return render::Image(0, LineHeight(style));
    std::optional<render::Image> image = SurfaceImage::Take(glyphs);
    return image ? std::move(*image) : render::Image(0, LineHeight(style));
}

}  // namespace engine::sdl
