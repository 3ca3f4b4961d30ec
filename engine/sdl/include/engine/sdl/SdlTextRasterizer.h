#pragma once
// Text through SDL2_ttf with the DejaVu Sans faces (regular and bold) that the
// fonts-dejavu-core package installs; the folder is looked up at run time.

#include <map>
#include <string>
#include <utility>

#include "engine/render/TextRasterizer.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

class SdlTextRasterizer : public render::TextRasterizer {
public:
    static constexpr const char* kDefaultFontFolder = "/usr/share/fonts/truetype/dejavu";

    // Throws std::runtime_error when the regular face cannot be opened.
    explicit SdlTextRasterizer(std::string fontFolder = kDefaultFontFolder);
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    int LineHeight(const render::FontStyle& style) override;
    int MeasureWidth(std::string_view utf8, const render::FontStyle& style) override;
    render::Image Rasterize(std::string_view utf8, const render::FontStyle& style) override;

private:
    TTF_Font* Font(const render::FontStyle& style);

    std::string fontFolder_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace engine::sdl
