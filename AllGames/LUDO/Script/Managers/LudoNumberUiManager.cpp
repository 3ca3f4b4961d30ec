#include "LUDO/Script/Managers/LudoNumberUiManager.h"

#include "LUDO/Script/Managers/GameManager.h"
#include "LUDO/Script/Playing/EmojiHandler.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"

namespace LudoClassic {

namespace {
constexpr std::string_view kLogName = "LudoNumberUiManager";
}

void LudoNumberUiManager::Note(const std::string& step) const { engine::Log::Info(kLogName, step); }

void LudoNumberUiManager::ReconntionAnimation() { Note("ReconntionAnimation"); }

void LudoNumberUiManager::StopReconntionAnimation() { Note("StopReconntionAnimation"); }

void LudoNumberUiManager::CountDownStart(int waitingTime) { Note("CountDownStart " + std::to_string(waitingTime)); }

void LudoNumberUiManager::StopDecreaseCounter() { Note("StopDecreaseCounter"); }

void LudoNumberUiManager::NumberGeneration(const std::vector<int>& Numbers) {
    Note("NumberGeneration of " + std::to_string(Numbers.size()) + " numbers");
}

void LudoNumberUiManager::DisablePreviousNumbersWhenReconnect() { Note("DisablePreviousNumbersWhenReconnect"); }

void LudoNumberUiManager::NumberAnimation(const UserTimeStart& currentTurnData) {
    Note("NumberAnimation " + std::to_string(currentTurnData.data.userTurnCount));
}

void LudoNumberUiManager::InviteFrdPanelDataSet(bool isPrivateTable, const SignUpResponceClass::PrivateTableInfo&) {
    Note(std::string("InviteFrdPanelDataSet ") + (isPrivateTable ? "private" : "public"));
}

void LudoNumberUiManager::HighlightCurrentMoveNumber() { Note("HighlightCurrentMoveNumber"); }

void LudoNumberUiManager::DisableMyBox() { Note("DisableMyBox"); }

void LudoNumberUiManager::SpriteLoder(engine::ui::Image& winner, const std::string& url) {
    for (const ProfilePicture& cached : profilePicSpriteList) {
        if (cached.name == url) {
            winner.SetPicture(cached.picture);
            return;
        }
    }
    Note("SpriteLoder: no cached picture for a profile address");
}

void LudoNumberUiManager::OnClickSettingBtn() { Note("OnClickSettingBtn"); }

void LudoNumberUiManager::InviteFrdPopupForcefullyClosed() { Note("InviteFrdPopupForcefullyClosed"); }

void LudoNumberUiManager::OnClickExitSetting() { Note("OnClickExitSetting"); }

void LudoNumberUiManager::LeaveNoBtn() { Note("LeaveNoBtn"); }

void LudoNumberUiManager::HideOnServerExitPanel() {
    Note("HideOnServerExitPanel");
    if (ludoNumberGsNew != nullptr && ludoNumberGsNew->alertPanel != nullptr)
        ludoNumberGsNew->alertPanel->SetActive(false);
    if (gameManager != nullptr)
        gameManager->OnClickExit();
}

void LudoNumberUiManager::EmojiClose() {
    Note("EmojiClose");
    if (emojiHandler != nullptr)
        emojiHandler->ClosePanel();
}

}  // namespace LudoClassic
