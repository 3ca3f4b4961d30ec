// The private table's invitation: its code on a popup that sits over
// everything but the back button, shared through the share sheet or copied.

#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Playing/NativeShareManager.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/platform/DeviceServices.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace LudoClassic {

namespace {
constexpr std::string_view kLogName = "LudoNumberUiManager";
}

// A call for a table that is not private changes nothing, so an earlier invitation stays in place.
// Otherwise the info is stored before the popup appears, because NativeShare and CopyText later
// read the message and the code from privateTableInfo.
void LudoNumberUiManager::InviteFrdPanelDataSet(bool isPrivateTable,
                                                const SignUpResponceClass::PrivateTableInfo& info) {
    if (!isPrivateTable)
        return;
    privateTableInfo = info;
    if (tableCodeText != nullptr)
        tableCodeText->SetText(info.code);
    InviteFrdPopupShow(true);
}

// The back button's canvas is raised for as long as the popup is up and put back when it goes, so
// each show needs a matching hide.
void LudoNumberUiManager::InviteFrdPopupShow(bool show) {
    if (inviteFrdPanel == nullptr)
        return;
    // Only this child is scaled. A panel with too few children is still shown and hidden, just
    // without the animation.
    engine::SceneObject* content =
        inviteFrdPanel->ChildCount() > kPopupContentChild ? &inviteFrdPanel->Child(kPopupContentChild) : nullptr;
    auto& tweens = GetRuntime().GetTweens();
    if (show) {
        if (backBtnCanvas != nullptr)
            backBtnCanvas->SetSortingOrder(kBackButtonOverInvite);
        inviteFrdPanel->SetActive(true);
        if (content != nullptr) {
            // A scale still running from an earlier show would fight with the new one, so it is
            // stopped before the reset to zero.
            tweens.KillTweensOf(*content);
            content->transform.localScale = {0.0f, 0.0f, 1.0f};
            tweens.Scale(*content, {1.0f, 1.0f, 1.0f}, kPopupSeconds);
        }
        return;
    }
    // Closing is immediate: any growth is stopped and the content is left at zero size, ready for
    // the next show.
    if (content != nullptr) {
        tweens.KillTweensOf(*content);
        content->transform.localScale = {0.0f, 0.0f, 1.0f};
    }
    inviteFrdPanel->SetActive(false);
    if (backBtnCanvas != nullptr)
        backBtnCanvas->SetSortingOrder(kBackButtonNormal);
}

void LudoNumberUiManager::InviteFrdPopupForcefullyClosed() { InviteFrdPopupShow(false); }

void LudoNumberUiManager::NativeShare() {
    engine::Log::Info(kLogName, "NativeShare || inviting to the table with code " + privateTableInfo.code);
    NativeShareManager::ShareText(privateTableInfo.message, "");
}

void LudoNumberUiManager::CopyText() {
    engine::platform::DeviceServices::Current().SetClipboardText(privateTableInfo.code);
    engine::Log::Info(kLogName, "CopyText || table code copied to the clipboard");
}

}  // namespace LudoClassic
