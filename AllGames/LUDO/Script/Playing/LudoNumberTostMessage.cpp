/*
 * Slides the waiting toast along x, in and out, each move first killing the tweens of the one
 * before.
 */
#include "LUDO/Script/Playing/LudoNumberTostMessage.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace LudoClassic {

void LudoNumberTostMessage::ShowToastMessages(ToastMessage toastMessage) {
    // Counts each request, including the kinds that show nothing here.
    ++toastCount;
    if (toastMessage != ToastMessage::WAITFORPLAYER || WaitingForPlayerMessage == nullptr)
        return;
    auto& tweens = GetRuntime().GetTweens();
    // A delayed hide still pending would otherwise slide the toast away again and deactivate it.
    tweens.KillTweensOf(*WaitingForPlayerMessage);
    WaitingForPlayerMessage->SetActive(true);
    tweens.MoveLocalX(*WaitingForPlayerMessage, kShownX, kSlideSeconds).SetEase(engine::Ease::InOutBack);
}

void LudoNumberTostMessage::HideWaitForPlayerToast(bool immediately) {
    if (WaitingForPlayerMessage == nullptr)
        return;
    engine::SceneObject& toast = *WaitingForPlayerMessage;
    auto& tweens = GetRuntime().GetTweens();
    // The slide set up below waits 1.0 s and lasts 1.75 s, so its completion comes 2.75 s after
    // the call.
    tweens.KillTweensOf(toast);
    if (immediately)
        toast.SetActive(false);
    // Off screen it has nothing left to draw.
    tweens.MoveLocalX(toast, kHiddenX, kSlideSeconds)
        .SetEase(engine::Ease::InOutBack)
        .SetDelay(kHideDelay)
        .OnComplete([&toast] { toast.SetActive(false); });
}

}  // namespace LudoClassic
