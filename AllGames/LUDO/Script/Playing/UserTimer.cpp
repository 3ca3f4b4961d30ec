#include "LUDO/Script/Playing/UserTimer.h"

#include <algorithm>

#include "LUDO/Script/Managers/SoundManager.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"

namespace LudoClassic {

namespace {

constexpr std::string_view kTickCall = "TurnTimeStart";
constexpr int kSeats = 4;
// Subtracting 0.02 s hundreds of times leaves rounding crumbs; a fill this
// close to a threshold counts as having reached it, so that a 15-s ring
// empties on its 750th step and not one step late.
constexpr double kFillCrumb = 1e-9;

}  // namespace

engine::ui::Image* UserTimer::RingImage() const {
    return AllPlayerTimerImage != nullptr ? AllPlayerTimerImage->GetComponent<engine::ui::Image>() : nullptr;
}

bool UserTimer::IsCounting() const { return IsCallPending(kTickCall); }

void UserTimer::Reapet(double remain, double total, engine::Color color) {
    turnTime = total;
    remainTime = remain;
    if (AllPlayerTimerImage != nullptr)
        AllPlayerTimerImage->SetActive(true);
    if (engine::ui::Image* ring = RingImage())
        ring->SetColor(color);
    // The fill divides by the total: a ring without one has nothing to show.
    if (!Object().ActiveInHierarchy() || turnTime <= 0.0)
        return;
    // The first step runs at once, the repetition takes the next ones; a
    // first step that empties the ring cancels the repetition.
    CallRepeating(std::string(kTickCall), kTick, kTick, [this] { TurnTimeStart(); });
    TurnTimeStart();
}

void UserTimer::TurnDataReset() {
    CancelCall(kTickCall);
    if (AllPlayerTimerImage != nullptr)
        AllPlayerTimerImage->SetActive(false);
}

void UserTimer::TurnTimeStart() {
    const double fill = std::clamp(remainTime / turnTime, 0.0, 1.0);
    engine::ui::Image* ring = RingImage();
    if (ring != nullptr)
        ring->SetFill(static_cast<float>(fill));
    remainTime -= kTick;
    if (AllPlayerTimerImage != nullptr)
        AllPlayerTimerImage->SetActive(true);

    if (fill <= kWarningFill + kFillCrumb) {
        IsPlayerTurn = true;
        if (!isSound && IsLocalPlayersTurn())
            TimeCount();
    }
    if (fill <= kFillCrumb) {
        if (ring != nullptr)
            ring->SetFill(1.0f);
        if (AllPlayerTimerImage != nullptr)
            AllPlayerTimerImage->SetActive(false);
        StopWarningSound();
        CancelCall(kTickCall);
        isSound = false;
        TotalTime = kRunOutTotalTime;
        PlayerIndex = (PlayerIndex + 1) % kSeats;
    }
}

void UserTimer::TimeCount() {
    if (!Object().ActiveInHierarchy())
        return;
    StopRoutine(warning_);
    warning_ = StartRoutine(WarningStart());
}

void UserTimer::TimeCountStop() {
    if (Object().ActiveInHierarchy())
        StopRoutine(warning_);
}

engine::Routine UserTimer::WarningStart() {
    isSound = true;
    if (SoundManager* sound = SoundManager::instance)
        sound->TimeSound(sound->timerAudio);
    co_await engine::WaitSeconds{kWarningStartSeconds};
}

void UserTimer::OnDisabled() { CancelCall(kTickCall); }

bool UserTimer::IsLocalPlayersTurn() const {
    if (socketNumberEvnetReceiver == nullptr || !socketNumberEvnetReceiver->signUpResponce.data)
        return false;
    return socketNumberEvnetReceiver->userTurnStart.data.startTurnSeatIndex ==
           socketNumberEvnetReceiver->signUpResponce.data->thisPlayerSeatIndex;
}

void UserTimer::StopWarningSound() {
    if (SoundManager* sound = SoundManager::instance)
        sound->TimeSoundStop(sound->timerAudio);
}

}  // namespace LudoClassic
