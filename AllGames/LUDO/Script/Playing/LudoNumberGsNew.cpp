/*
 * Passes server alerts, popups and emoji on to the components linked to the controller, logging
 * each step first. A link that is not set is skipped, so a partly wired scene drops the step
 * quietly. Seat panels are looked up by the seat index they hold at that moment.
 */
#include "LUDO/Script/Playing/LudoNumberGsNew.h"

#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Playing/EmojiAnimate.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/LudoNumberServerPopups.h"
#include "LUDO/Script/Playing/LudoNumberTostMessage.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "engine/Log.h"

namespace LudoClassic {

namespace {
constexpr std::string_view kLogName = "LudoNumberGsNew";
}

void LudoNumberGsNew::Note(const std::string& step) const { engine::Log::Info(kLogName, step); }

void LudoNumberGsNew::Alert() {
    Note("Alert");
    if (ludoNumberServerPopups != nullptr && socketNumberEvnetReceiver != nullptr)
        ludoNumberServerPopups->Alert(socketNumberEvnetReceiver->alertMessage);
}

void LudoNumberGsNew::ShowPopUp(const PopUp& popUp) {
    Note("ShowPopUp");
    if (ludoNumberServerPopups != nullptr)
        ludoNumberServerPopups->ShowPopUp(popUp);
}

void LudoNumberGsNew::EmojiSet(const LudoNumberEmojiDataClass::EmojiResponse& emojiResponse) {
    Note("EmojiSet");
    if (!emojiResponse.Data) {
        // Checked before anything else is touched, so a dropped message leaves the emoji panel as
        // it was.
        engine::Log::Warning(kLogName, "EMOJI without its Data dropped");
        return;
    }
    if (ludoNumberUiManager != nullptr)
        ludoNumberUiManager->EmojiClose();
    if (emojiAnimate != nullptr)
        emojiAnimate->EmojiAnimation(emojiResponse.Data->emoji, emojiResponse.Data->userId);
}

// The search goes on after a match in order to notice a second panel with the same seat. Callers
// must handle null, which stands for both no match and an ambiguous one.
LudoNumberPlayerControl* LudoNumberGsNew::ReturnPlayerFromSeatIndex(int seatIndex) const {
    LudoNumberPlayerControl* found = nullptr;
    for (LudoNumberPlayerControl* panel : playerList) {
        if (panel == nullptr || panel->playerInfoData.playerSeatIndex != seatIndex)
            continue;
        if (found != nullptr) {
            engine::Log::Warning(kLogName, "Seat " + std::to_string(seatIndex) + " shows on several panels");
            return nullptr;
        }
        found = panel;
    }
    return found;
}

}  // namespace LudoClassic
