// The pre-game count-down: idle, ticking (one tick a second), ending (a short
// wait, then the count screen shrinks away and the start panel's banner grows
// in). The first turn ends whatever is left of it.

#include "LUDO/Script/LanguageHandler/LanguageHandler.h"
#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Playing/StartBanner.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Tweens.h"
#include "engine/ui/Text.h"

namespace LudoClassic {

void LudoNumberUiManager::WriteCountDown() {
    if (gameBeginMsgText == nullptr)
        return;
    gameBeginMsgText->SetText(LanguageHandler::GetDynamicTextString("New_Game_Begins") + " <color=yellow>" +
                              std::to_string(waitingTimer) + "</color> Sec");
}

void LudoNumberUiManager::CountDownStart(int waitingTime) {
    waitingTimer = waitingTime;
    WriteCountDown();
    if (waitingTimer <= 0) {
        StopRoutine(countDownEnd_);
        StopDecreaseCounter();
        return;
    }
    // A count screen shown again after an earlier count-down starts full size,
    // without the banner of the earlier one.
    if (timerCountScreen != nullptr) {
        GetRuntime().GetTweens().KillTweensOf(*timerCountScreen);
        timerCountScreen->transform.localScale = {1.0f, 1.0f, 1.0f};
    }
    if (StartBanner* banner = StartPanelBanner())
        banner->HideAtOnce();
    CallRepeating(kCountDownCall, kTickSeconds, kTickSeconds, [this] { DecreaseCounter(); });
}

void LudoNumberUiManager::DecreaseCounter() {
    --waitingTimer;
    WriteCountDown();
    if (waitingTimer > 0)
        return;
    StopDecreaseCounter();
    StopRoutine(countDownEnd_);
    countDownEnd_ = StartRoutine(CountDownEnd());
}

void LudoNumberUiManager::StopDecreaseCounter() { CancelCall(kCountDownCall); }

bool LudoNumberUiManager::IsCountDownTicking() const { return IsCallPending(kCountDownCall); }

engine::Routine LudoNumberUiManager::CountDownEnd() {
    co_await engine::WaitSeconds{kCountEndWaitSeconds};
    // A count-down started again meanwhile owns the screens now.
    if (waitingTimer != 0 || timerCountScreen == nullptr)
        co_return;
    GetRuntime().GetTweens().Scale(*timerCountScreen, {0.0f, 0.0f, 1.0f}, kCountScreenOutSeconds);
    // The banner is due from now on, so that a turn start during the count
    // screen's exit finds it on its way.
    if (StartBanner* banner = StartPanelBanner())
        banner->Play(kCountScreenOutSeconds);
}

void LudoNumberUiManager::CloseStartPanel() {
    StartBanner* banner = StartPanelBanner();
    if (banner == nullptr)
        return;
    // The match has begun before the count showed its end: the count is over
    // and the count screen goes (the turn start hides it), so the banner need
    // not wait for it.
    if (IsCountDownTicking() || IsRoutineRunning(countDownEnd_) || banner->IsDue()) {
        StopDecreaseCounter();
        StopRoutine(countDownEnd_);
        banner->Play();
    }
    banner->Leave();
}

StartBanner* LudoNumberUiManager::StartPanelBanner() const {
    return startPanel != nullptr ? startPanel->GetComponent<StartBanner>() : nullptr;
}

}  // namespace LudoClassic
