// The pre-game count-down: idle, ticking (one tick a second), ending (a short
// wait, then the count screen shrinks away and the start panel grows in).

#include "LUDO/Script/LanguageHandler/LanguageHandler.h"
#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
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
    // A count screen shown again after an earlier count-down starts full size.
    if (timerCountScreen != nullptr) {
        GetRuntime().GetTweens().KillTweensOf(*timerCountScreen);
        timerCountScreen->transform.localScale = {1.0f, 1.0f, 1.0f};
    }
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
    auto& tweens = GetRuntime().GetTweens();
    engine::SceneObject* start = startPanel;
    tweens.Scale(*timerCountScreen, {0.0f, 0.0f, 1.0f}, kCountScreenOutSeconds).OnComplete([&tweens, start] {
        if (start != nullptr)
            tweens.Scale(*start, {1.0f, 1.0f, 1.0f}, kStartPanelInSeconds).SetEase(engine::Ease::OutBack);
    });
}

}  // namespace LudoClassic
