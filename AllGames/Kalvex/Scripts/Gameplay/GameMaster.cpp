/*
 * Opens a match with a count-down and puts the flow back on a reset. Starting sets the flags that
 * let fruit be thrown and cut, then a named repeating call ticks the seconds, shows the final word
 * and hides the title one tick later. Both timed calls are known by name, so that the reset can
 * cancel them. The reset arrives through a shared hook, which is held only while the component is
 * enabled.
 */
#include "Gameplay/GameMaster.h"

#include <algorithm>

#include "Gameplay/BladeSpawn.h"
#include "Gameplay/IStartable.h"
#include "Gameplay/SoundMaster.h"
#include "Gameplay/Spawner.h"
#include "Gameplay/UIManager.h"
#include "LanguageHandler/LanguageHandler.h"
#include "Utility/AllAction.h"
#include "engine/Ease.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Kalvex {

namespace {

constexpr std::string_view kLogName = "GameMaster";
constexpr std::string_view kReduceTimeCall = "ReduceTime";
constexpr std::string_view kHideTitleCall = "HideTitle";
constexpr double kTitlePopSeconds = 0.35;
constexpr double kTitleFadeSeconds = 0.25;
constexpr float kTitleStartScale = 0.4f;
constexpr int kWordFontPercent = 55;

}  // namespace

void GameMaster::OnWake() { instance = this; }

// The scene's own start-up order: the language handler first of all.
void GameMaster::OnStart() { IStartable::CustomStartAll(GetRuntime()); }

void GameMaster::OnEnabled() {
    resetRegistration_.Attach(AllAction::ResetAll, [this] { ResetAllGame(); });
}

void GameMaster::OnDisabled() { resetRegistration_.Detach(); }

// Cleared only if it still points here, so that a newer GameMaster which has taken the place keeps
// it.
void GameMaster::OnDestroyed() {
    if (instance == this)
        instance = nullptr;
}

void GameMaster::GameCountDownStart(std::int32_t time) {
    isPlay = true;
    Spawner::isSpawn = true;
    if (uiManager != nullptr) {
        uiManager->isWin = false;
        uiManager->isBladeShow = true;
    }
    // Cuts count from the count-down on.
    if (BladeSpawn::instance != nullptr)
        BladeSpawn::instance->isBlade = true;
    gameStartCountTimer = time;
    ShowCount(std::to_string(time));
    TitleFadeOff();
    if (titleObject != nullptr) {
        // The title pops in as the count-down starts.
        titleObject->SetActive(true);
        titleObject->transform.localScale = {kTitleStartScale, kTitleStartScale, 1.0f};
        auto& tweens = GetRuntime().GetTweens();
        tweens.Scale(*titleObject, {1.0f, 1.0f, 1.0f}, kTitlePopSeconds).SetEase(engine::Ease::OutBack);
        for (engine::ui::Image* image : titleImages) {
            if (image != nullptr)
                tweens.Fade(*image, 1.0f, kTitleFadeSeconds);
        }
    }
    SoundMaster::PlayMusic();
    engine::Log::Info(kLogName, "Count-down of " + std::to_string(time) + " s");
    // A second start replaces the running count instead of ticking beside it, which would take off
    // two each second.
    CancelCall(kReduceTimeCall);
    // The first tick has no delay. With time = 3 the ticks show 3, 2 and 1 at 0, 1 and 2 s, the
    // word at 3 s, and the title goes at 4 s.
    CallRepeating(std::string(kReduceTimeCall), 0.0, kCountDownTickSeconds, [this] { ReduceTime(); });
}

// During a rejoin the tick returns without cancelling itself, so the count stands still and goes
// on from the same value once the flag clears. A start value of zero or less goes straight to the
// final word.
void GameMaster::ReduceTime() {
    // A rejoin into a running match resumes with its own count-down.
    if (uiManager != nullptr && uiManager->isRejoin)
        return;
    if (gameStartCountTimer <= 0) {
        CancelCall(kReduceTimeCall);
        ShowCount(LanguageHandler::GetDynamicTextString("Go"));
        CallAfter(std::string(kHideTitleCall), kCountDownTickSeconds, [this] {
            if (titleObject != nullptr)
                titleObject->SetActive(false);
        });
        return;
    }
    AllAction::PlaySoundEvent.Invoke(SoundEffects::CounDown);
    // Each second shows the value it starts with: 3, 2, 1, then "GO!".
    ShowCount(std::to_string(gameStartCountTimer));
    --gameStartCountTimer;
}

// The size is read from the text once, before the first change. Reading it each time would shrink
// word after word: 200 becomes 110, then 60. An empty text counts as a word.
void GameMaster::ShowCount(const std::string& text) {
    if (gamestartCountDowntext == nullptr)
        return;
    // The seconds fill the title; a word ("GO!", "PARTEZ !") is set smaller so that it fits the screen.
    if (countFontSize_ == 0)
        countFontSize_ = gamestartCountDowntext->FontSize();
    const bool number =
        !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    gamestartCountDowntext->SetFontSize(number ? countFontSize_ : countFontSize_ * kWordFontPercent / 100);
    gamestartCountDowntext->SetText(text);
}

// Clears the alpha only. The count-down start fades the images back in from here, so this has to
// run before those tweens begin.
void GameMaster::TitleFadeOff() {
    for (engine::ui::Image* image : titleImages) {
        if (image != nullptr)
            image->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    }
}

// The hide call is cancelled too: left pending, it would hide the title that is switched on again
// below.
void GameMaster::ResetAllGame() {
    CancelCall(kReduceTimeCall);
    CancelCall(kHideTitleCall);
    TitleFadeOff();
    isPlay = false;
    if (titleObject != nullptr)
        titleObject->SetActive(true);
}

}  // namespace Kalvex
