// Widget behaviour that needs no pixels: the canvas scaler's factor and the
// text label's rasterization cache, on the null renderer.
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/NullTextRasterizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

TEST(CanvasScaler, FactorBlendsWidthAndHeightOnALogScale) {
    struct Case {
        render::PixelSize screen;
        float match;
        float expected;
    };
    const Case cases[] = {
        {{1080, 1920}, 0.0f, 1.0f},
        {{540, 960}, 0.0f, 0.5f},
        {{1536, 2048}, 0.0f, 1536.0f / 1080.0f},
        {{1536, 2048}, 1.0f, 2048.0f / 1920.0f},
        {{2160, 960}, 0.5f, 1.0f},  // twice as wide, half as tall
        {{0, 0}, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(CanvasScaler::ScaleFactor(c.screen, CanvasScaler::kPortraitReference, c.match), c.expected, 1e-4f)
            << c.screen.width << "x" << c.screen.height << " match " << c.match;
    }
}

class TextCacheTest : public ::testing::Test {
protected:
    TextCacheTest() : renderer_({540, 960}), scene_(runtime_, renderer_, fonts_) {
        scene_.Attach();
        SceneObject& canvas = runtime_.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<CanvasScaler>();
        SceneObject& label = canvas.CreateChild("Label");
        label.transform.rectSize = {600.0f, 100.0f};
        text_ = &label.AddComponent<Text>();
        text_->SetText("Score <color=yellow>12</color>");
    }

    render::NullTextRasterizer fonts_;
    render::NullRenderer renderer_;
    Runtime runtime_;
    SceneRenderer scene_;
    Text* text_ = nullptr;
};

TEST_F(TextCacheTest, RasterizesOnceUntilTheTextOrItsScaleChanges) {
    runtime_.Step();
    const int afterFirst = renderer_.TexturesCreated();
    EXPECT_EQ(afterFirst, 2);  // "Score " and "12"
    runtime_.Run(0.5);
    text_->SetColor(render::FromBytes(255, 0, 0, 128));  // a fade needs no new glyphs
    runtime_.Step();
    EXPECT_EQ(renderer_.TexturesCreated(), afterFirst);

    text_->SetText("Score <color=yellow>13</color>");
    runtime_.Step();
    EXPECT_EQ(renderer_.TexturesCreated(), afterFirst + 2);

    // On a screen twice as large the glyphs are made again at twice the size.
    renderer_.Resize({1080, 1920});
    runtime_.Step();
    EXPECT_EQ(renderer_.TexturesCreated(), afterFirst + 4);
    EXPECT_EQ(text_->LastLayout().runs[0].style.pixelSize, Text::kDefaultFontSize);
}

}  // namespace
}  // namespace engine::ui
