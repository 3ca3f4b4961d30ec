// One frame of the fruit scene in the thick of play: 40 thrown fruits in the
// air (the spawner throws more as they leave), the ones the blade has cut
// flying as their halves with their juice, and the blade sweeping across the
// middle of the screen with its two trails, through the engine's input.
// "Update" is the engine's frame without drawing (input, components, physics
// steps, tweens); "Draw" is the software drawing of that frame at 540 x 960;
// "SdlBaseline" has SDL's own software renderer draw the same sprites (each
// picture at its place, size and turn) and texts in the same run.
//
// With MGP_KALVEX_BENCH_PNG=DIR the drawn frame is also written there as a
// PNG, to look at what is measured.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <cstdio>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Events/FruitKinds.h"
#include "Gameplay/BladeSpawn.h"
#include "Gameplay/KalvexScene.h"
#include "Gameplay/Spawner.h"
#include "Gameplay/UIManager.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/platform/HeadlessDeviceServices.h"
#include "engine/render/Picture.h"
#include "engine/sdl/PngFile.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlSystem.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/ObjectMatrix.h"
#include "engine/ui/OrthographicCamera.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldSprite.h"

namespace {

using namespace engine;

constexpr render::PixelSize kScreen{540, 960};
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr std::size_t kThrownInPlay = 40;
constexpr double kFrameSeconds = 0.01;  // the game's 100 frames a second
// The blade sweeps side to side across the middle of the play area (world units).
constexpr float kSweepHalfWidth = 3.6f;
constexpr float kSweepHeight = 1.0f;
constexpr int kSweepFrames = 24;
constexpr int kWarmUpFrames = 300;
constexpr int kWaitForStrikeFrames = 300;
constexpr int kExplosionFrames = 60;

struct Sprite {
    const render::Image* pixels;
    SDL_FRect rect;
    double angle;  // degrees, clockwise on screen
};
struct Label {
    std::string text;
    int pixelSize;
    SDL_FRect rect;
};

class FruitFrame {
public:
    FruitFrame() : renderer_(sdl::SdlRenderer::Headless(kScreen)), drawing_(runtime_, *renderer_, fonts_) {
        device_.SetScreenSize(kScreen);
        device_.SetNetworkReachable(false);
        platform::DeviceServices::SetCurrent(&device_);
        runtime_.SetFrameStep(kFrameSeconds);
        runtime_.RegisterScene(std::string(Kalvex::KalvexScene::kName), [](Scene& scene) {
            Kalvex::KalvexScene::Build(scene, {}, Kalvex::KalvexSceneSettings{}, nullptr);
        });
        runtime_.LoadScene(Kalvex::KalvexScene::kName);
        runtime_.Step();
        // In play, as the count-down leaves it.
        Kalvex::UIManager& ui = *Kalvex::UIManager::instance;
        ui.OnlyOnePanelOn(Kalvex::GamePanels::Gameplay);
        ui.isBladeShow = true;
        Kalvex::BladeSpawn::instance->isBlade = true;
        Kalvex::Spawner::instance->CopyFruits({Kalvex::kFruitKinds.begin(), Kalvex::kFruitKinds.end()});
        runtime_.GetInput().FingerDown(0, BladeAt(0));
        for (int i = 0; i < kWarmUpFrames; ++i)
            Update();
    }
    ~FruitFrame() { platform::DeviceServices::SetCurrent(nullptr); }

    // One frame without drawing: the blade moves, the spawner keeps the air full.
    void Update() {
        Kalvex::Spawner& spawner = *Kalvex::Spawner::instance;
        Kalvex::BladeSpawn::instance->lifeUpdate = 0;  // misses never stop the throwing here
        for (std::int32_t point = 0; spawner.spawnedFruitsList.size() < kThrownInPlay; ++point) {
            spawner.SpawnServerFruit({static_cast<std::int32_t>(frame_ + point) % Kalvex::kBombNumber},
                                     {point % Kalvex::kSpawnPointCount});
        }
        runtime_.GetInput().FingerMove(0, BladeAt(++frame_));
        runtime_.Step();
    }

    void Draw() { drawing_.DrawFrame(); }

    std::size_t Thrown() const { return Kalvex::Spawner::instance->spawnedFruitsList.size(); }
    std::size_t Sprites() { return Gather().size(); }

    // The measured frame, then a bomb thrown into the sweeping blade and its
    // explosion a moment after the strike and later (the last thing this scene does).
    void WritePngs(const std::string& folder) {
        WritePng(folder + "/kalvex-frame.png");
        Kalvex::Spawner::instance->SpawnServerFruit({Kalvex::kBombNumber}, {Kalvex::kSpawnPointCount / 2});
        for (int i = 0; i < kWaitForStrikeFrames && Kalvex::Spawner::hitBomb == nullptr; ++i)
            Update();
        for (const auto& [frames, name] : {std::pair{kExplosionFrames, "kalvex-explosion.png"},
                                           std::pair{kExplosionFrames, "kalvex-explosion-late.png"}}) {
            for (int i = 0; i < frames; ++i)
                Update();
            WritePng(folder + "/" + name);
        }
    }

    // What the frame draws as pictures, at their screen rectangles and turns.
    std::vector<Sprite> Gather() {
        std::vector<Sprite> sprites;
        const ui::OrthographicCamera* camera = runtime_.FindComponents<ui::OrthographicCamera>(false).at(0);
        const render::Affine2 world = camera->WorldToScreen(drawing_.View());
        const render::Affine2 canvas = drawing_.View().CanvasToScreen();
        for (SceneObject* object : runtime_.ObjectsInDrawingOrder()) {
            if (auto* sprite = object->GetComponent<ui::WorldSprite>();
                sprite != nullptr && sprite->IsActiveAndEnabled() && sprite->GetPicture()) {
                const Vec3 at = object->WorldPosition();
                const Vec2 centre = world.Apply({at.x, at.y});
                const float k = ui::ObjectMatrix::ScaleOf(world);
                const Vec2 size = sprite->Size() * k;
                sprites.push_back({&sprite->GetPicture()->Pixels(),
                                   {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y},
                                   -object->WorldRotation()});
            }
            if (auto* image = object->GetComponent<ui::Image>();
                image != nullptr && image->IsActiveAndEnabled() && image->GetColor().a > 0.0f && image->GetPicture()) {
                const render::Affine2 m = canvas * ui::ObjectMatrix::World(*object);
                const Vec2 half = object->transform.rectSize * 0.5f;
                const Vec2 a = m.Apply({-half.x, half.y});
                const Vec2 b = m.Apply({half.x, -half.y});
                sprites.push_back({&image->GetPicture()->Pixels(),
                                   {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)},
                                   0.0});
            }
        }
        return sprites;
    }

    std::vector<Label> Labels() {
        std::vector<Label> labels;
        const render::Affine2 canvas = drawing_.View().CanvasToScreen();
        const float scale = ui::ObjectMatrix::ScaleOf(canvas);
        for (SceneObject* object : runtime_.ObjectsInDrawingOrder()) {
            if (auto* text = object->GetComponent<ui::Text>();
                text != nullptr && text->IsActiveAndEnabled() && !text->GetText().empty()) {
                const Vec2 at = (canvas * ui::ObjectMatrix::World(*object)).Apply({0.0f, 0.0f});
                labels.push_back({text->GetText(), static_cast<int>(text->FontSize() * scale), {at.x, at.y, 0, 0}});
            }
        }
        return labels;
    }

private:
    void WritePng(const std::string& file) {
        Draw();
        if (auto image = renderer_->ReadPixels()) {
            if (const auto written = sdl::PngFile::Write(*image, file); !written)
                std::fprintf(stderr, "frame picture not written: %s\n", written.error().Message().c_str());
        }
    }

    // Where the sweeping blade is at a frame, as a touch reports it (canvas units).
    Vec2 BladeAt(int frame) const {
        const float phase = static_cast<float>(frame % (2 * kSweepFrames)) / kSweepFrames;
        const float t = phase <= 1.0f ? phase : 2.0f - phase;
        const Vec2 worldPoint{-kSweepHalfWidth + 2.0f * kSweepHalfWidth * t,
                              kSweepHeight * std::sin(static_cast<float>(frame) * 0.3f)};
        const auto* camera = runtime_.FindComponents<ui::OrthographicCamera>(false).at(0);
        const auto* scaler = runtime_.FindComponents<ui::CanvasScaler>(false).at(0);
        const ui::ScreenView view = ui::ScreenView::For(kScreen, scaler->ScaleFactor(kScreen));
        return view.ScreenToCanvas(camera->WorldToScreen(view).Apply(worldPoint));
    }

    sdl::SdlSystem system_;
    sdl::SdlTextRasterizer fonts_;
    platform::HeadlessDeviceServices device_;
    Runtime runtime_{ClockMode::Virtual};
    std::unique_ptr<sdl::SdlRenderer> renderer_;
    ui::SceneRenderer drawing_;
    int frame_ = 0;
};

void BM_KalvexFrame_Update(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Warning);
    FruitFrame frame;
    for (auto _ : state)
        frame.Update();
    state.counters["thrown"] = static_cast<double>(frame.Thrown());
    state.counters["sprites"] = static_cast<double>(frame.Sprites());
}
BENCHMARK(BM_KalvexFrame_Update)->Unit(benchmark::kMillisecond);

void BM_KalvexFrame_Draw(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Warning);
    FruitFrame frame;
    for (auto _ : state) {
        state.PauseTiming();
        frame.Update();
        state.ResumeTiming();
        frame.Draw();
    }
    state.counters["sprites"] = static_cast<double>(frame.Sprites());
    if (const char* folder = std::getenv("MGP_KALVEX_BENCH_PNG"))
        frame.WritePngs(folder);
}
BENCHMARK(BM_KalvexFrame_Draw)->Unit(benchmark::kMillisecond);

// SDL's software renderer on the same size of surface, drawing a texture per
// picture of the frame at its rectangle and turn, and a texture per text.
void BM_SdlBaseline(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Warning);
    FruitFrame frame;
    const std::vector<Sprite> sprites = frame.Gather();
    const std::vector<Label> labels = frame.Labels();

    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kScreen.width, kScreen.height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    struct Draw {
        SDL_Texture* texture;
        SDL_FRect rect;
        double angle;
    };
    std::vector<Draw> draws;
    for (const Sprite& sprite : sprites) {
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<render::Rgba8*>(sprite.pixels->Data()),
                                                                 sprite.pixels->Width(), sprite.pixels->Height(), 32,
                                                                 sprite.pixels->Width() * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, pixels);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(pixels);
        draws.push_back({texture, sprite.rect, sprite.angle});
    }
    for (const Label& label : labels) {
        TTF_Font* font = TTF_OpenFont(kFont, std::max(1, label.pixelSize));
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, label.text.c_str(), SDL_Color{255, 255, 255, 255});
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, glyphs);
        draws.push_back({texture,
                         {label.rect.x - glyphs->w * 0.5f, label.rect.y - glyphs->h * 0.5f,
                          static_cast<float>(glyphs->w), static_cast<float>(glyphs->h)},
                         0.0});
        SDL_FreeSurface(glyphs);
        TTF_CloseFont(font);
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 40, 20, 8, 255);
        SDL_RenderClear(renderer);
        for (const Draw& draw : draws)
            SDL_RenderCopyExF(renderer, draw.texture, nullptr, &draw.rect, draw.angle, nullptr, SDL_FLIP_NONE);
        SDL_RenderPresent(renderer);
    }
    state.counters["sprites"] = static_cast<double>(sprites.size());
    state.counters["texts"] = static_cast<double>(labels.size());
    for (const Draw& draw : draws)
        SDL_DestroyTexture(draw.texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_SdlBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
