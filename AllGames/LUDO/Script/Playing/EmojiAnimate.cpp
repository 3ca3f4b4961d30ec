/*
 * Shows an emoji by finding the sender's place, instantiating the template there, and setting all
 * of the copy's tweens at once with delays that line them up. After that nothing here keeps track
 * of the copy, and a timer of its own destroys it. The only state carried from one emoji to the
 * next is cloneEmojiParent, the last place used, which serves as the fallback for an unknown
 * sender.
 */
#include "LUDO/Script/Playing/EmojiAnimate.h"

#include "LUDO/Script/Managers/GameManager.h"
#include "LUDO/Script/Managers/SoundManager.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"

namespace LudoClassic {

namespace {
constexpr std::string_view kLogName = "EmojiAnimate";
constexpr float kPopScale = 1.15f;
}  // namespace

// Tries the local player's place first, then the seat panels, where the last match wins. An empty
// id matches nobody, and a matching seat without an emoji place also falls back to the last place
// used.
engine::SceneObject* EmojiAnimate::PlaceOf(const std::string& userId) const {
    if (gameManager != nullptr && !userId.empty() && userId == gameManager->selfUserID && gameManager->emojiParent)
        return gameManager->emojiParent;
    engine::SceneObject* place = nullptr;
    for (const LudoNumberPlayerControl* seat : playerList) {
        if (seat != nullptr && !userId.empty() && seat->playerInfoData.userId == userId)
            place = seat->emojiTransform;
    }
    // Nobody at the table has that id any more: the last place serves.
    return place != nullptr ? place : cloneEmojiParent;
}

void EmojiAnimate::EmojiAnimation(int number, const std::string& userId) {
    if (number < 0 || static_cast<std::size_t>(number) >= emojiAnimatiorList.size()) {
        engine::Log::Warning(kLogName, "No emoji " + std::to_string(number) + "; nothing shown");
        return;
    }
    Object().SetActive(true);
    engine::SceneObject* place = PlaceOf(userId);
    // The remembered fallback place may have been destroyed since the last emoji, or be null if
    // none has been shown.
    if (place == nullptr || place->IsDestroyed()) {
        engine::Log::Warning(kLogName, "No place to show emoji " + std::to_string(number));
        return;
    }
    cloneEmojiParent = place;
    engine::SceneObject* copy = emojiTemplate.Instantiate(GetRuntime(), place);
    if (copy == nullptr)
        return;
    copy->transform.SetAnchoredPosition({0.0f, 0.0f});
    const EmojiAnimationController& controller = emojiAnimatiorList[static_cast<std::size_t>(number)];
    Animate(*copy, controller);
    if (SoundManager* sound = SoundManager::instance)
        sound->EmojiSoundPlay(sound->emojiSoundClip, number);
    // The copy is destroyed on its own timer, so it goes even if this component is switched off.
    GetRuntime()
        .GetTweens()
        .Value(*copy, 0.0f, 1.0f, kLifetime, [](float) {})
        .SetEase(engine::Ease::Linear)
        .OnComplete([copy] { copy->Destroy(); });
}

// Without a face child the copy gets no animation, but its sound and its timed removal in
// EmojiAnimation still go ahead.
void EmojiAnimate::Animate(engine::SceneObject& copy, const EmojiAnimationController& controller) {
    engine::SceneObject* face = copy.FindChild(kFaceChild);
    if (face == nullptr)
        return;
    if (auto* image = face->GetComponent<engine::ui::Image>())
        image->SetPicture(controller.face);
    auto& tweens = GetRuntime().GetTweens();
    face->transform.localScale = {0.0f, 0.0f, 1.0f};
    tweens.Scale(*face, {kPopScale, kPopScale, 1.0f}, kPopIn).SetEase(engine::Ease::OutBack);
    tweens.Scale(*face, {1.0f, 1.0f, 1.0f}, 0.15).SetDelay(kPopIn);
    // The pop grows until 0.25 and settles by 0.40, so the motion has 2.2 - 0.40 - 0.35 = 1.45
    // seconds and ends at 1.85, just as the fade begins. Changing one of these times shifts the
    // others.
    const double motionStart = kPopIn + 0.15;
    const double motionTime = kLifetime - motionStart - kFadeOut;
    switch (controller.motion) {
        case EmojiMotion::Bounce:
            // Four yoyo legs of about 0.36 seconds each; the even count brings the face back to
            // where it started before it fades.
            tweens.MoveLocalY(*face, 30.0f, motionTime / 4).SetDelay(motionStart).SetLoops(4, engine::LoopMode::Yoyo);
            break;
        case EmojiMotion::Shake:
            tweens.ShakePosition(*face, motionTime, 14.0f, 14).SetDelay(motionStart);
            break;
        case EmojiMotion::Pulse:
            tweens.Scale(*face, {1.25f, 1.25f, 1.0f}, motionTime / 4)
                .SetDelay(motionStart)
                .SetLoops(4, engine::LoopMode::Yoyo);
            break;
        case EmojiMotion::Float:
            // A single rise over the whole motion time, with no return.
            tweens.MoveLocalY(*face, 70.0f, motionTime).SetDelay(motionStart);
            break;
    }
    // The delay makes the fade end exactly at kLifetime, when the copy is destroyed.
    if (auto* image = face->GetComponent<engine::ui::Image>())
        tweens.Fade(*image, 0.0f, kFadeOut).SetDelay(kLifetime - kFadeOut);
}

}  // namespace LudoClassic
