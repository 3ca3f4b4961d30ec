/*
 * Plays a roll as a chain in which each step starts the next: a pop tween, the frames, a short
 * settle and the hand-over to the turn logic. The value, seat and turn number travel along as
 * arguments, while the three routine handles let ShowRestingFace cut the chain at whichever stage
 * it has reached. Taps follow a separate path that ends in a request to the game manager; the roll
 * itself begins only when DiceAnimationStart is called.
 */
#include "LUDO/Script/Playing/DiceAnimation.h"

#include <string>

#include "LUDO/Script/Managers/GameManager.h"
#include "LUDO/Script/Managers/SoundManager.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Tweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"

namespace LudoClassic {

namespace {

constexpr std::string_view kLogName = "DiceAnimation";
// The roll shows every frame but the last two of the list.
constexpr std::size_t kUnshownFrames = 2;

}  // namespace

engine::ui::Image* DiceAnimation::DiceImage() const {
    return dice != nullptr ? dice->GetComponent<engine::ui::Image>() : nullptr;
}

void DiceAnimation::SetSize(engine::Vec2 size) {
    if (dice != nullptr)
        dice->transform.rectSize = size;
}

void DiceAnimation::SetTappable(bool tappable) {
    if (engine::ui::Image* image = DiceImage())
        image->SetAcceptsTouches(tappable);
}

bool DiceAnimation::IsTappable() const {
    const engine::ui::Image* image = DiceImage();
    return image != nullptr && image->AcceptsTouches();
}

bool DiceAnimation::IsRolling() const { return IsRoutineRunning(roll_); }

// The pop has to be killed along with the routines, because its completion calls DiceRoll and
// would start the frames of the old roll afresh.
void DiceAnimation::ShowRestingFace(int face, bool tappable) {
    // The pop that starts a roll, then its frames, face and hand-over.
    GetRuntime().GetTweens().KillTweensOf(Object());
    // A pop killed halfway would otherwise leave the tile at an in-between scale.
    Object().transform.localScale = {1.0f, 1.0f, 1.0f};
    for (engine::RoutineHandle* step : {&roll_, &settle_, &handOver_})
        StopRoutine(*step);
    engine::ui::Image* image = DiceImage();
    if (image == nullptr)
        return;
    // Face n is at index n - 1, so face 6 reads diceList[5]. The limit is the list's own size,
    // which keeps a short list from being read past its end.
    if (face >= 1 && face <= static_cast<int>(diceList.size()))
        image->SetPicture(diceList[static_cast<std::size_t>(face - 1)]);
    dice->transform.rotation = 0.0f;
    SetSize(kRestingSize);
    SetTappable(tappable);
}

// Needs both the local player's own panel and a current turn seat equal to the seat from the
// sign-up data. Until that data has arrived the answer is no.
bool DiceAnimation::IsLocalPlayersTurn() const {
    if (playerControl == nullptr || !playerControl->isMyPlayer || socketNumberEvnetReceiver == nullptr)
        return false;
    const auto& signUp = socketNumberEvnetReceiver->signUpResponce.data;
    return signUp && socketNumberEvnetReceiver->userStartIndex == signUp->thisPlayerSeatIndex;
}

// Returns true once the tap has been passed to OnDiceClick, even if that then ignores it.
bool DiceAnimation::OnPointerDown(const engine::PointerEvent&) {
    // Taps on the tile around the dice, or on the logo it shows between turns, roll nothing.
    if (dice == nullptr || !dice->ActiveInHierarchy() || !IsTappable())
        return false;
    OnDiceClick();
    return true;
}

void DiceAnimation::OnDiceClick() {
    // IsRolling covers the frames only; during the pop, the settle and the hand-over it is the
    // touch flag and the turn check that can refuse a tap.
    if (!IsTappable() || IsRolling() || !IsLocalPlayersTurn()) {
        engine::Log::Info(kLogName, "Tap ignored: not a roll the local player may ask for");
        return;
    }
    SetTappable(false);
    if (ludoNumberGsNew != nullptr) {
        // Clears the turn arrows of every seat panel, not just the one this dice belongs to.
        for (LudoNumberPlayerControl* panel : ludoNumberGsNew->ludoNumberPlayerControl) {
            if (panel == nullptr)
                continue;
            LudoNumbersUserData& seat = panel->ludoNumbersUserData;
            for (engine::SceneObject* arrow : {seat.turnTimeShowArrow, seat.arrowAnimationOnTurnTime}) {
                if (arrow != nullptr)
                    arrow->SetActive(false);
            }
        }
    }
    engine::Log::Info(kLogName, "Roll asked");
    if (gameManager != nullptr)
        gameManager->DiceAnimation();
}

std::int64_t DiceAnimation::CurrentTurn() const {
    return ludoNumberGsNew != nullptr ? ludoNumberGsNew->TurnsStarted() : 0;
}

void DiceAnimation::DiceAnimationStart(int diceValue, int startTurnSeatIndex) {
    // A roll refused here is dropped whole: no frames play and no hand-over follows.
    if (!Object().ActiveInHierarchy()) {
        engine::Log::Warning(kLogName, "Roll for seat " + std::to_string(startTurnSeatIndex) + " on a hidden dice");
        return;
    }
    // Taken before the pop rather than in DiceRoll, so that a turn beginning during the pop
    // already makes this roll a passed one.
    const std::int64_t turn = CurrentTurn();
    GetRuntime()
        .GetTweens()
        .Scale(Object(), {1.0f, 1.0f, 1.0f}, kPopSeconds)
        .OnComplete([this, diceValue, startTurnSeatIndex, turn] { DiceRoll(diceValue, startTurnSeatIndex, turn); });
}

void DiceAnimation::DiceRoll(int diceValue, int startTurnSeatIndex, std::int64_t turn) {
    SetSize(kRollingSize);
    if (dice != nullptr && dice->ActiveInHierarchy()) {
        if (SoundManager* sound = SoundManager::instance)
            sound->SoundPlay(sound->diceAnimationAudio);
    }
    // A second roll on the same dice starts the frames again.
    StopRoutine(roll_);
    roll_ = StartRoutine(DicePostionStartCo(diceValue, startTurnSeatIndex, turn));
    GetRuntime().GetTweens().Scale(Object(), {1.0f, 1.0f, 1.0f}, kPopSeconds);
}

engine::Routine DiceAnimation::DicePostionStartCo(int diceValue, int startTurnSeatIndex, std::int64_t turn) {
    engine::ui::Image* image = DiceImage();
    // Written as an addition because size() - 2 would wrap round to a huge unsigned number for a
    // list of fewer than two. With 10 frames it shows 0 to 7, which takes 8 x 0.05 = 0.4 seconds
    // at the default animTime.
    for (std::size_t i = 0; i + kUnshownFrames < diceAnimtion.size(); ++i) {
        // Repeated for each frame, so taps switched on by other code in mid-roll are off again by
        // the next frame.
        if (image != nullptr)
            image->SetAcceptsTouches(false);
        co_await engine::WaitSeconds{animTime};
        if (image != nullptr)
            image->SetPicture(diceAnimtion[i]);
        if (dice != nullptr && i < frameTilts.size())
            dice->transform.rotation = frameTilts[i];
    }
    // Read after the last frame, so a value the receiver stored during the roll still counts. The
    // argument serves only when there is no receiver.
    diceNumber = socketNumberEvnetReceiver != nullptr ? socketNumberEvnetReceiver->diceValue : diceValue;
    DicePostion(diceValue, startTurnSeatIndex, turn);
}

void DiceAnimation::DicePostion(int diceValue, int startTurnSeatIndex, std::int64_t turn) {
    if (SoundManager* sound = SoundManager::instance; sound != nullptr && sound->soundAudioSource != nullptr)
        sound->soundAudioSource->Stop();
    settle_ = StartRoutine(WaitForSecond(diceValue, startTurnSeatIndex, turn));
}

engine::Routine DiceAnimation::WaitForSecond(int diceValue, int startTurnSeatIndex, std::int64_t turn) {
    co_await engine::WaitSeconds{kSettleSeconds};
    // Catches zero and negative values before they become an index. Either refusal ends the chain
    // here, so this roll is never handed over.
    if (diceNumber - 1 < 0) {
        engine::Log::Error(kLogName, "No face for dice value " + std::to_string(diceNumber));
        co_return;
    }
    if (diceNumber > static_cast<int>(diceList.size())) {
        engine::Log::Error(kLogName, "No face sprite for dice value " + std::to_string(diceNumber));
        co_return;
    }
    if (engine::ui::Image* image = DiceImage())
        image->SetPicture(diceList[static_cast<std::size_t>(diceNumber - 1)]);
    if (dice != nullptr)
        dice->transform.rotation = 0.0f;
    SetSize(kRestingSize);
    handOver_ = StartRoutine(HandOver(diceValue, startTurnSeatIndex, turn));
}

engine::Routine DiceAnimation::HandOver(int diceValue, int startTurnSeatIndex, std::int64_t turn) {
    co_await engine::WaitSeconds{kHandOverSeconds};
    if (ludoNumberGsNew == nullptr)
        co_return;
    // A roll made in turn 7 that gets here once turn 8 has begun stops at this check.
    if (turn != CurrentTurn()) {
        engine::Log::Info(kLogName, "Roll of seat " + std::to_string(startTurnSeatIndex) +
                                        " ended after its turn had passed: it lights nothing");
        co_return;
    }
    ludoNumberGsNew->DiceAnimationStart(diceValue, startTurnSeatIndex);
}

}  // namespace LudoClassic
