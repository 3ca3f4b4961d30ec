// UIManager: the combo pictures, the juice splashes on the screen and the
// bomb flash.
#include "Gameplay/BladeSpawn.h"
#include "Gameplay/Spawner.h"
#include "Gameplay/UIManager.h"
#include "Gameplay/UiRandom.h"
#include "Utility/AllAction.h"
#include "engine/Ease.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldSprite.h"

namespace Kalvex {

namespace {

constexpr std::string_view kLogName = "UIManager";

// A combo picture grows past its size, settles, rests, then shrinks away, on
// real time so that nothing slows it.
constexpr float kComboPeakScale = 1.5f;
constexpr float kComboRestScale = 1.3f;
constexpr double kComboGrowSeconds = 0.2;
constexpr double kComboSettleSeconds = 0.2;
constexpr double kComboRestSeconds = 0.5;
constexpr double kComboShrinkSeconds = 0.2;
// The combo's drawn place (whole numbers from -8 to 7 across, -2 to 3 up)
// maps onto the upper play area in canvas units, so that every draw stays on
// a portrait screen and clear of the header.
constexpr float kComboUnitX = 40.0f;
constexpr float kComboUnitY = 90.0f;
constexpr float kComboBaseY = 260.0f;

// A splash lands within a unit of the cut, a little apart from the fruit.
constexpr int kSplashMostCount = 2;
constexpr int kSplashMostOffset = 1;
// Drip shapes (these positions of splashSprites) slide down the screen a while after landing.
constexpr int kDripShapes[] = {1, 2, 5};
constexpr float kDripMostDistance = 0.5f;
constexpr double kDripSeconds = 2.0;
constexpr float kDripLeastDelay = 1.0f;
constexpr float kDripMostDelay = 2.0f;
constexpr double kSplashStaySeconds = 1.5;
constexpr float kSplashLeastFade = 0.7f;
constexpr float kSplashMostFade = 1.5f;

// The bomb flash: the white screen grows at once, brightens, holds, and fades.
constexpr double kFlashGrowSeconds = 0.2;
constexpr double kFlashInSeconds = 0.7;
constexpr double kFlashHoldSeconds = 0.5;
constexpr double kFlashOutSeconds = 0.7;
constexpr double kFlashClearSeconds = 0.001;

bool IsDripShape(int shape) {
    for (int drip : kDripShapes) {
        if (drip == shape)
            return true;
    }
    return false;
}

}  // namespace

void UIManager::ComboSpriteShow(engine::Vec2 showPosition, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= comboSprites.size() || !comboSprites[index]) {
        engine::Log::Warning(kLogName, "No combo picture for a combo of " + std::to_string(index));
        return;
    }
    AllAction::PlaySoundEvent.Invoke(SoundEffects::Combo);
    engine::SceneObject* carrier = comboMainSpriteObj.Instantiate(GetRuntime(), comboParent);
    if (carrier == nullptr)
        return;
    if (auto* picture = carrier->GetComponent<engine::ui::Image>())
        picture->SetPicture(comboSprites[static_cast<std::size_t>(index)]);
    if (engine::SceneObject* count = carrier->FindChild("Count")) {
        if (auto* text = count->GetComponent<engine::ui::Text>())
            text->SetText("\u00D7" + std::to_string(index));
    }
    carrier->transform.localPosition = {showPosition.x * kComboUnitX, kComboBaseY + showPosition.y * kComboUnitY, 0.0f};
    carrier->transform.localScale = {0.0f, 0.0f, 1.0f};
    auto& tweens = GetRuntime().GetTweens();
    const engine::Vec3 peak{kComboPeakScale, kComboPeakScale, 1.0f};
    const engine::Vec3 rest{kComboRestScale, kComboRestScale, 1.0f};
    tweens.Scale(*carrier, peak, kComboGrowSeconds).SetEase(engine::Ease::OutSine).SetUnscaled();
    tweens.Scale(*carrier, rest, kComboSettleSeconds).SetDelay(kComboGrowSeconds).SetUnscaled();
    tweens.Scale(*carrier, {0.0f, 0.0f, 1.0f}, kComboShrinkSeconds)
        .SetDelay(kComboGrowSeconds + kComboSettleSeconds + kComboRestSeconds)
        .SetUnscaled()
        .OnComplete([carrier] { carrier->Destroy(); });
}

void UIManager::CreateSplash(engine::SceneObject& fruitPos, engine::Color fruitColor, float angle) {
    if (splashSprites.empty() || !mainSplash.IsSet())
        return;
    const engine::Vec3 at = fruitPos.transform.localPosition;
    auto& tweens = GetRuntime().GetTweens();
    const int count = UiRandom::Between(1, kSplashMostCount);
    for (int i = 0; i < count; ++i) {
        const int shape = UiRandom::Between(0, static_cast<int>(splashSprites.size()) - 1);
        engine::SceneObject* splash = mainSplash.Instantiate(GetRuntime(), splashParent);
        if (splash == nullptr)
            continue;
        auto* sprite = splash->GetComponent<engine::ui::WorldSprite>();
        if (sprite != nullptr) {
            sprite->SetPicture(splashSprites[static_cast<std::size_t>(shape)]);
            sprite->SetColor(fruitColor);
        }
        splash->transform.localPosition = {at.x + static_cast<float>(UiRandom::Between(0, kSplashMostOffset)),
                                           at.y + static_cast<float>(UiRandom::Between(0, kSplashMostOffset)), 0.0f};
        splash->transform.rotation = angle;
        if (IsDripShape(shape)) {
            const float distance = UiRandom::Between(0.0f, kDripMostDistance);
            tweens.MoveLocalY(*splash, splash->transform.localPosition.y - distance, kDripSeconds)
                .SetDelay(UiRandom::Between(kDripLeastDelay, kDripMostDelay));
        }
        if (sprite != nullptr) {
            tweens.Fade(*sprite, 0.0f, UiRandom::Between(kSplashLeastFade, kSplashMostFade))
                .SetDelay(kSplashStaySeconds)
                .SetUnscaled()
                .OnComplete([splash] { splash->Destroy(); });
        }
    }
    AllAction::PlaySoundEvent.Invoke(SoundEffects::Splatter);
}

void UIManager::SplashScreenAnimation() {
    if (splashImage == nullptr)
        return;
    auto& tweens = GetRuntime().GetTweens();
    engine::SceneObject& flash = splashImage->Object();
    tweenList.push_back(tweens.Scale(flash, {1.0f, 1.0f, 1.0f}, kFlashGrowSeconds));
    tweenList.push_back(
        tweens.Fade(*splashImage, 1.0f, kFlashInSeconds).SetEase(engine::Ease::InQuart).OnComplete([this] {
            auto& later = GetRuntime().GetTweens();
            // The fade-out begins after the hold; what it clears goes as it begins.
            tweenList.push_back(later.Value(Object(), 0.0f, 1.0f, kFlashHoldSeconds, [](float) {}).OnComplete([this] {
                if (Spawner::hitBomb != nullptr && !Spawner::hitBomb->IsDestroyed())
                    Spawner::hitBomb->SetActive(false);
                for (engine::SceneObject* ray : Spawner::allSpawnTriangle)
                    ray->SetActive(false);
                AllAction::PlaySoundEvent.Invoke(SoundEffects::GameOver);
                tweenList.push_back(GetRuntime().GetTweens().Fade(*splashImage, 0.0f, kFlashOutSeconds).OnComplete([] {
                    if (BladeSpawn::instance != nullptr)
                        BladeSpawn::instance->SetEnabled(true);
                }));
            }));
            OnePanelOn(GamePanels::GameOver);
            if (gameoverScoreText != nullptr && currentScoreText != nullptr)
                gameoverScoreText->SetText(currentScoreText->GetText());
            SetAllMarks(wrongSprite);
            // The own game is over: its score counts for the best at once.
            UpdateScore();
        }));
}

void UIManager::StopFlash() {
    for (engine::TweenHandle& tween : tweenList)
        tween.Kill();
    tweenList.clear();
    if (splashImage == nullptr)
        return;
    splashImage->Object().transform.localScale = {0.0f, 0.0f, 1.0f};
    tweenList.push_back(GetRuntime().GetTweens().Fade(*splashImage, 0.0f, kFlashClearSeconds));
}

}  // namespace Kalvex
