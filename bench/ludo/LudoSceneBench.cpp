// One frame of the seated Ludo scene (engine update and software drawing at
// 540 x 960) during a turn: four players seated, their tokens on their start
// boxes, the turn seat's timer ring emptying. "FullDraw" forgets the kept
// board each frame, as the first frame of a turn does. "SdlBaseline" has SDL's
// own software renderer draw the same number of sprites (each at the size and
// place of one of the scene's pictures) and text textures, in the same run.
// "MidMatchFrame" is a frame in the thick of a match: a token walking its
// path box by box, the turn seat's ring counting down on its own timer and
// its dice rolling, each started again as soon as it ends.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "LUDO/Script/Playing/CoockieMovement.h"
#include "LUDO/Script/Playing/DiceAnimation.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/LudoSceneBuilder.h"
#include "LUDO/Script/Playing/UserTimer.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlSystem.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "engine/ui/Image.h"
#include "engine/ui/ObjectMatrix.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

constexpr render::PixelSize kScreen{540, 960};
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// What one frame draws: pictures at their screen rectangles, and texts.
struct Sprite {
    const render::Image* pixels;
    SDL_FRect rect;
};
struct Label {
    std::string text;
    int pixelSize;
    SDL_FRect rect;
};

class SeatedTable {
public:
    SeatedTable() : renderer_(sdl::SdlRenderer::Headless(kScreen)), scene_(runtime_, *renderer_, fonts_) {
        scene_.Attach();
        runtime_.RegisterScene("LudoDiceMode", [this](engine::Scene& scene) {
            parts_ = LudoClassic::LudoSceneBuilder::Build(scene,
                                                          LudoClassic::LudoSceneData::Defaults("LudoDiceMode", "DICE"));
        });
        runtime_.LoadScene("LudoDiceMode");
        Seat();
        runtime_.Step();
    }

    // The seating's results: names, scores, tokens on their start boxes, the
    // latency, and the turn seat's dice and ring.
    void Seat() {
        const char* names[] = {"Player1", "Amelie", "Bruno", "Chen"};
        for (std::size_t slot = 0; slot < parts_.slots.size(); ++slot) {
            LudoClassic::LudoNumbersUserData& seat = parts_.slots[slot]->ludoNumbersUserData;
            seat.userNameText->SetText(names[slot]);
            seat.scoreText->SetText(std::to_string(slot * 7));
            for (LudoClassic::CoockieMovement* token : parts_.tokens[slot]) {
                token->Object().SetActive(true);
                token->Object().SetParent(seat.tokenParent, false);
            }
            parts_.tokens[slot].front()->CoockieManage();
        }
        parts_.networkLatencyText->SetText("42 ms");
        LudoClassic::LudoNumbersUserData& turn = parts_.slots[0]->ludoNumbersUserData;
        turn.quorinLogo->SetActive(false);
        turn.dice->SetActive(true);
        turn.timeImage->Object().SetActive(true);
        ring_ = turn.timeImage->Object().Child(0).GetComponent<ui::Image>();
    }

    // One frame of the turn: the ring empties a little, the runtime updates and draws.
    void Frame() {
        fill_ = fill_ <= 0.02f ? 1.0f : fill_ - 0.002f;
        ring_->SetFill(fill_);
        runtime_.Step();
    }

    ui::SceneRenderer& Drawing() { return scene_; }
    Runtime& GetRuntime() { return runtime_; }
    LudoClassic::LudoSceneParts& Parts() { return parts_; }

    // What a full frame draws, gathered from the scene.
    void Gather(std::vector<Sprite>& sprites, std::vector<Label>& labels) {
        const render::Affine2 toScreen = scene_.View().CanvasToScreen();
        const float scale = ui::ObjectMatrix::ScaleOf(toScreen);
        for (SceneObject* object : runtime_.ObjectsInDrawingOrder()) {
            const render::Affine2 m = toScreen * ui::ObjectMatrix::World(*object);
            const Vec2 half = object->transform.rectSize * 0.5f;
            const Vec2 a = m.Apply({-half.x, half.y});
            const Vec2 b = m.Apply({half.x, -half.y});
            const SDL_FRect rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
            if (auto* image = object->GetComponent<ui::Image>();
                image != nullptr && image->IsActiveAndEnabled() && image->GetColor().a > 0.0f && image->GetPicture()) {
                sprites.push_back({&image->GetPicture()->Pixels(), rect});
            }
            if (auto* text = object->GetComponent<ui::Text>();
                text != nullptr && text->IsActiveAndEnabled() && !text->GetText().empty()) {
                labels.push_back({text->GetText(), static_cast<int>(text->FontSize() * scale), rect});
            }
        }
    }

private:
    sdl::SdlSystem system_;
    sdl::SdlTextRasterizer fonts_;
    Runtime runtime_{ClockMode::Virtual};
    std::unique_ptr<sdl::SdlRenderer> renderer_;
    ui::SceneRenderer scene_;
    LudoClassic::LudoSceneParts parts_;
    ui::Image* ring_ = nullptr;
    float fill_ = 1.0f;
};

void BM_LudoSeatedFrame(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Warning);
    SeatedTable table;
    for (auto _ : state)
        table.Frame();
    state.counters["keptBottom"] = table.Drawing().FramesFromKeptBottom();
}
BENCHMARK(BM_LudoSeatedFrame)->Unit(benchmark::kMillisecond);

void BM_LudoSeatedFrame_FullDraw(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Warning);
    SeatedTable table;
    for (auto _ : state) {
        table.Drawing().Invalidate();
        table.Frame();
    }
}
BENCHMARK(BM_LudoSeatedFrame_FullDraw)->Unit(benchmark::kMillisecond);

// The seated table in mid-match: what moves is kept moving.
class MidMatch {
public:
    static constexpr int kWalk = 5;          // boxes a move walks
    static constexpr int kLastStart = 45;    // a token further on walks back to its start first
    static constexpr int kTurnSeconds = 10;  // the ring's turn
    static constexpr int kRolled = 5;

    MidMatch() {
        LudoClassic::LudoSceneParts& parts = table_.Parts();
        walker_ = parts.tokens[1].front();
        dice_ = parts.slots[0]->ludoNumbersUserData.diceAnimation;
        ring_ = parts.ludoNumberGsNew->userTimer[0];
        receiver_ = parts.ludoNumberGsNew->socketNumberEvnetReceiver;
        receiver_->diceValue = kRolled;
        startBox_ = walker_->Object().Parent();
    }

    void Frame() {
        if (!walker_->IsRoutineRunning(walker_->moveRoutine)) {
            if (walker_->myLastBoxIndex > kLastStart) {
                walker_->myLastBoxIndex = 0;
                walker_->Object().SetParent(startBox_, false);
            }
            walker_->CoockieMove(kWalk, receiver_->userTurnStart);
        }
        if (!dice_->IsRolling())
            dice_->DiceAnimationStart(kRolled, 0);
        if (!ring_->IsCounting())
            ring_->Reapet(kTurnSeconds, kTurnSeconds, LudoClassic::UserTimer::kGreen);
        table_.GetRuntime().Step();
    }

    ui::SceneRenderer& Drawing() { return table_.Drawing(); }

private:
    SeatedTable table_;
    LudoClassic::CoockieMovement* walker_ = nullptr;
    LudoClassic::DiceAnimation* dice_ = nullptr;
    LudoClassic::UserTimer* ring_ = nullptr;
    LudoClassic::SocketNumberEvnetReceiver* receiver_ = nullptr;
    SceneObject* startBox_ = nullptr;
};

void BM_LudoMidMatchFrame(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Warning);
    MidMatch match;
    for (auto _ : state)
        match.Frame();
    state.counters["keptBottom"] = match.Drawing().FramesFromKeptBottom();
}
BENCHMARK(BM_LudoMidMatchFrame)->Unit(benchmark::kMillisecond);

// SDL's software renderer on the same size of surface, drawing a texture per
// picture of the frame at its rectangle and a texture per text.
void BM_SdlBaseline(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Warning);
    SeatedTable table;
    std::vector<Sprite> sprites;
    std::vector<Label> labels;
    table.Gather(sprites, labels);

    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kScreen.width, kScreen.height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    std::vector<std::pair<SDL_Texture*, SDL_FRect>> draws;
    for (const Sprite& sprite : sprites) {
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<render::Rgba8*>(sprite.pixels->Data()),
                                                                 sprite.pixels->Width(), sprite.pixels->Height(), 32,
                                                                 sprite.pixels->Width() * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, pixels);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(pixels);
        draws.emplace_back(texture, sprite.rect);
    }
    std::vector<std::pair<SDL_Texture*, SDL_FRect>> texts;
    for (const Label& label : labels) {
        TTF_Font* font = TTF_OpenFont(kFont, std::max(1, label.pixelSize));
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, label.text.c_str(), SDL_Color{255, 255, 255, 255});
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, glyphs);
        SDL_FRect rect{label.rect.x, label.rect.y, static_cast<float>(glyphs->w), static_cast<float>(glyphs->h)};
        texts.emplace_back(texture, rect);
        SDL_FreeSurface(glyphs);
        TTF_CloseFont(font);
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 20, 22, 36, 255);
        SDL_RenderClear(renderer);
        for (const auto& [texture, rect] : draws)
            SDL_RenderCopyF(renderer, texture, nullptr, &rect);
        for (const auto& [texture, rect] : texts)
            SDL_RenderCopyF(renderer, texture, nullptr, &rect);
        SDL_RenderPresent(renderer);
    }
    state.counters["sprites"] = static_cast<double>(draws.size());
    state.counters["texts"] = static_cast<double>(texts.size());
    for (auto& draw : draws)
        SDL_DestroyTexture(draw.first);
    for (auto& text : texts)
        SDL_DestroyTexture(text.first);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_SdlBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
