// One software-rendered 540 x 960 frame of a busy interface: 2,000 images
// (flat colours and art-kit pictures, a tenth rotated, a tenth radially filled) and 200 rich
// texts. "Steady" draws an unchanged screen, where text is already rasterized;
// "TextsChanging" rewrites every text each frame, the worst case of a HUD.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/render/ArtKit.h"
#include "engine/render/Colors.h"
#include "engine/render/Picture.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlSystem.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

constexpr render::PixelSize kScreen{540, 960};
constexpr int kImages = 2000;
constexpr int kTexts = 200;

class BusyScreen {
public:
    BusyScreen() : renderer_(sdl::SdlRenderer::Headless(kScreen)), scene_(runtime_, *renderer_, fonts_) {
        scene_.Attach();
        SceneObject& canvas = runtime_.CreateObject("Canvas");
        canvas.AddComponent<ui::Canvas>();
        canvas.AddComponent<ui::CanvasScaler>();
        const std::shared_ptr<render::Picture> pictures[] = {
            render::Picture::Make(render::ArtKit::Circle(96, render::ShapeStyle::Solid(render::kWhite))),
            render::Picture::Make(
                render::ArtKit::RoundedRect(128, 64, 20.0f, render::ShapeStyle::Solid(render::kWhite))),
            render::Picture::Make(render::ArtKit::DiceFace(96, 5, render::kWhite, render::kBlack)),
            nullptr,  // flat colour
        };
        for (int i = 0; i < kImages; ++i) {
            SceneObject& object = canvas.CreateChild("Image");
            object.transform.localPosition = {static_cast<float>((i * 37) % 1000 - 500),
                                              static_cast<float>((i * 53) % 1800 - 900), 0.0f};
            object.transform.rectSize = {80.0f + static_cast<float>(i % 5) * 20.0f, 80.0f};
            if (i % 10 == 5)
                object.transform.rotation = static_cast<float>((i * 13) % 360);
            auto& image = object.AddComponent<ui::Image>();
            image.SetPicture(pictures[i % 4]);
            image.SetColor(render::FromBytes(50 + i % 200, 120, 255 - i % 200, 220));
            if (i % 10 == 0) {
                image.SetFillMethod(ui::FillMethod::Radial);
                image.SetFill(0.65f);
            }
        }
        for (int i = 0; i < kTexts; ++i) {
            SceneObject& object = canvas.CreateChild("Text");
            object.transform.localPosition = {static_cast<float>((i * 71) % 800 - 400),
                                              static_cast<float>((i * 97) % 1800 - 900), 0.0f};
            object.transform.rectSize = {300.0f, 60.0f};
            auto& text = object.AddComponent<ui::Text>();
            text.SetFontSize(32);
            texts_.push_back(&text);
        }
        SetTexts(0);
    }

    void SetTexts(int frame) {
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            texts_[i]->SetText("Score <color=yellow>" + std::to_string(frame * 7 + static_cast<int>(i)) + "</color>");
        }
    }

    void Draw() { scene_.DrawFrame(); }

private:
    sdl::SdlSystem system_;
    sdl::SdlTextRasterizer fonts_;
    Runtime runtime_;
    std::unique_ptr<sdl::SdlRenderer> renderer_;
    ui::SceneRenderer scene_;
    std::vector<ui::Text*> texts_;
};

void BM_Frame540x960_Steady(benchmark::State& state) {
    BusyScreen screen;
    screen.Draw();  // rasterizes the texts once
    for (auto _ : state)
        screen.Draw();
}
BENCHMARK(BM_Frame540x960_Steady)->Unit(benchmark::kMillisecond);

void BM_Frame540x960_TextsChanging(benchmark::State& state) {
    BusyScreen screen;
    int frame = 0;
    for (auto _ : state) {
        screen.SetTexts(++frame);
        screen.Draw();
    }
}
BENCHMARK(BM_Frame540x960_TextsChanging)->Unit(benchmark::kMillisecond);

}  // namespace
