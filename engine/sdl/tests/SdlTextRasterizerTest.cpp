#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/sdl/SdlSystem.h"
#include "engine/sdl/SdlTextRasterizer.h"

namespace engine::sdl {
namespace {

TEST(SdlTextRasterizer, MeasuresAndDrawsRunsWithTheDejaVuFaces) {
    SdlSystem system;
    SdlTextRasterizer fonts;
    const render::FontStyle regular{40, false};
    const render::FontStyle bold{40, true};
    EXPECT_GT(fonts.MeasureWidth("Score 120", regular), fonts.MeasureWidth("Score", regular));
    EXPECT_GT(fonts.MeasureWidth("Score", bold), fonts.MeasureWidth("Score", regular));
    EXPECT_EQ(fonts.MeasureWidth("", regular), 0);

    const render::Image run = fonts.Rasterize("Ludo", regular);
    EXPECT_EQ(run.Height(), fonts.LineHeight(regular));
    EXPECT_NEAR(run.Width(), fonts.MeasureWidth("Ludo", regular), 2);
    int inked = 0;
    for (int y = 0; y < run.Height(); ++y) {
        for (int x = 0; x < run.Width(); ++x)
            inked += run.At(x, y).a > 128 ? 1 : 0;
    }
    EXPECT_GT(inked, 100);  // real glyphs, white on clear
    EXPECT_EQ(fonts.Rasterize("", regular).Width(), 0);
    // "é" and "€" are two- and three-byte UTF-8 sequences; they measure like letters.
    EXPECT_GT(fonts.MeasureWidth("é€", regular), fonts.MeasureWidth("e", regular));
    // Sizes beyond what a texture can hold are clamped, not refused.
    EXPECT_LE(fonts.LineHeight({100000, false}), 1024);
}

TEST(SdlTextRasterizer, AMissingFontFolderIsAClearError) {
    SdlSystem system;
    EXPECT_THROW(SdlTextRasterizer("/nonexistent/fonts"), std::runtime_error);
}

}  // namespace
}  // namespace engine::sdl
