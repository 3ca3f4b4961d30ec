/*
 * Plays a single scripted roll without any server or turn logic. An accepted tap locks the dice,
 * hides the logo and starts a pop, whose completion starts the frames; DicePostion then shows the
 * fixed face, brings the logo back and reports to the tutorial. The rolled_ flag is set on the
 * first tap and not cleared here, so a second roll needs a new component.
 */
#include "LUDO/Script/Playing/DiceAnimationForFTUEPanel.h"

#include <string>

#include "LUDO/Script/Managers/FTUEManager.h"
#include "LUDO/Script/Managers/SoundManager.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Tweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"

namespace LudoClassic {

namespace {

constexpr std::string_view kLogName = "DiceAnimationForFTUEPanel";

}  // namespace

engine::ui::Image* DiceAnimationForFTUEPanel::DiceImage() const {
    return dice != nullptr ? dice->GetComponent<engine::ui::Image>() : nullptr;
}

bool DiceAnimationForFTUEPanel::OnPointerDown(const engine::PointerEvent&) {
    engine::ui::Image* image = DiceImage();
    if (dice == nullptr || !dice->ActiveInHierarchy() || image == nullptr || !image->AcceptsTouches())
        return false;
    OnDiceClick();
    return true;
}

void DiceAnimationForFTUEPanel::OnDiceClick() {
    if (rolled_)
        return;
    // Set before the pop starts: roll_ is not running yet at that point, so IsRolling could not
    // hold off a second tap.
    rolled_ = true;
    if (engine::ui::Image* image = DiceImage())
        image->SetAcceptsTouches(false);
    if (logo != nullptr)
        logo->SetActive(false);
    DiceAnimationStart();
}

void DiceAnimationForFTUEPanel::DiceAnimationStart() {
    if (dice == nullptr)
        return;
    GetRuntime().GetTweens().Scale(*dice, {1.0f, 1.0f, 1.0f}, kPopSeconds).OnComplete([this] {
        if (SoundManager* sound = SoundManager::instance)
            sound->SoundPlay(sound->diceAnimationAudio);
        roll_ = StartRoutine(DiceRoll());
        GetRuntime().GetTweens().Scale(*dice, {1.0f, 1.0f, 1.0f}, kPopSeconds);
    });
}

engine::Routine DiceAnimationForFTUEPanel::DiceRoll() {
    engine::ui::Image* image = DiceImage();
    // A full list takes 24 x 0.03 = 0.72 seconds; a shorter one simply ends sooner.
    for (std::size_t frame = 0; frame < diceAnimtion.size() && frame < kRollFrames; ++frame) {
        if (image != nullptr)
            image->SetPicture(diceAnimtion[frame]);
        co_await engine::WaitSeconds{kFrameSeconds};
    }
    if (SoundManager* sound = SoundManager::instance; sound != nullptr && sound->soundAudioSource != nullptr)
        sound->soundAudioSource->Stop();
    // Awaited instead of started on its own, so the settling stays part of the routine held in
    // roll_.
    co_await DicePostion();
}

engine::Routine DiceAnimationForFTUEPanel::DicePostion() {
    co_await engine::WaitSeconds{kSettleSeconds};
    // A bad face is logged but does not stop the routine: the logo still returns and the tutorial
    // still moves on, with the last roll frame left showing.
    if (diceNumber < 1 || diceNumber > static_cast<int>(diceList.size())) {
        engine::Log::Error(kLogName, "No face for the tutorial's dice value " + std::to_string(diceNumber));
    } else if (engine::ui::Image* image = DiceImage()) {
        image->SetPicture(diceList[static_cast<std::size_t>(diceNumber - 1)]);
    }
    if (logo != nullptr)
        logo->SetActive(true);
    if (ftueManager != nullptr)
        ftueManager->TutorialDiceRolled(arrowFirstStep);
}

}  // namespace LudoClassic
