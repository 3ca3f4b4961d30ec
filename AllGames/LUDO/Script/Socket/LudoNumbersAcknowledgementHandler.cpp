/*
 * Turns the server's answers to sign-up, joining and leaving into receiver state and a seated
 * board. A sign-up answer is parsed, stored in the receiver along with the local user id, and then
 * handed to ReconntionData, which parses the same text again. Joining works from the receiver's
 * joinTableResponce: the stored user id finds the own seat, and each slot is filled from the entry
 * with its seat number, so the sign-up has to be handled before the join. Token, dice and score
 * answers are only logged, and heartbeats pass on to their manager.
 */
#include "LUDO/Script/Socket/LudoNumbersAcknowledgementHandler.h"

#include "LUDO/Script/Managers/GameManager.h"
#include "LUDO/Script/Managers/HeartBeatManager.h"
#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Playing/CoockieMovement.h"
#include "LUDO/Script/Playing/EmojiHandler.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/LudoNumberTostMessage.h"
#include "LUDO/Script/Socket/SocketConnection.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "Scripts/SerializeClass/LudoVariant.h"
#include "Scripts/SerializeClass/SDKConfiguration.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/StoredSettings.h"
#include "engine/ui/Text.h"
#include "wire/Reader.h"

namespace LudoClassic {

namespace {

constexpr const char* kLogName = "LudoNumbersAcknowledgementHandler";

// An object that is not wired up is skipped, so callers can pass HUD and slot members without a
// null check of their own.
void SetShown(engine::SceneObject* object, bool shown) {
    if (object != nullptr)
        object->SetActive(shown);
}

void SetAllShown(const std::vector<engine::SceneObject*>& objects, bool shown) {
    for (engine::SceneObject* object : objects)
        SetShown(object, shown);
}

// The number of UTF-8 code points before byte `end`, counting lead bytes only.
std::size_t CodePoints(const std::string& text) {
    std::size_t count = 0;
    // A byte of the form 10xxxxxx continues a character and adds nothing: "José" is five bytes
    // long and counts as 4. Malformed text is not detected, only counted by the same rule.
    for (const unsigned char c : text)
        count += (c & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

}  // namespace

// Applying this to its own result changes nothing: "Alexander" becomes "Alexan...", which has nine
// characters and is cut to the same text again. PlayerDataSet and PlayerDataSetRejoin depend on
// that, because they write the short name back into the stored answer and can run over it more
// than once.
std::string LudoNumbersAcknowledgementHandler::ShownName(const std::string& name) {
    if (CodePoints(name) <= kLongestShownName)
        return name;
    // Cut after the sixth character, never inside one.
    std::size_t seen = 0;
    std::size_t cut = 0;
    // `seen` counts the characters already passed, so the seventh lead byte finds it at 6 and
    // stops the loop with `cut` on that byte. Seven two-byte letters fill 14 bytes; the seventh
    // starts at byte 12, so 12 bytes are kept. The lead-byte test must stay first in the
    // condition, or continuation bytes would raise `seen` too.
    for (; cut < name.size(); ++cut) {
        if ((static_cast<unsigned char>(name[cut]) & 0xC0) != 0x80 && seen++ == kLongestShownName)
            break;
    }
    return name.substr(0, cut) + "...";
}

// Reads the setting afresh on each call. SignUpAcknowledged writes it, so an earlier call gets
// whatever the settings already hold under that key.
std::string LudoNumbersAcknowledgementHandler::playerOwnId() const {
    return GetRuntime().GetSettings().GetString(kPlayerOwnIdSetting);
}

// Without a configuration the answer is false for every mode. ShowVariantLayout then shows the
// small boxes as for a table that is neither number nor dice, and ShowTokens uses the tokens of
// the modes other than classic.
bool LudoNumbersAcknowledgementHandler::IsVariant(const char* mode) const {
    const MGPSDK::SDKConfig* config = SocketConnection::Config();
    return config != nullptr && config->data.lobbyData.gameModeName == mode;
}

// `numberStrip` matters in number mode only: true shows the strip, false leaves it as it stands.
// The other modes hide the strip whatever is passed. Sign-up passes false and ReconntionData
// passes true, so the strip appears once the table data has been accepted.
void LudoNumbersAcknowledgementHandler::ShowVariantLayout(bool numberStrip) {
    if (ludoNumberUiManager == nullptr)
        return;
    auto& hud = *ludoNumberUiManager;
    const bool number = IsVariant(MGPSDK::kLudoNumberMode.data());
    const bool dice = IsVariant(MGPSDK::kLudoDiceMode.data());
    SetShown(hud.moveLeft, number);
    SetShown(hud.timerView, dice);
    if (number) {
        if (numberStrip)
            SetShown(hud.numberView, true);
    } else {
        SetShown(hud.numberView, false);
    }
    SetAllShown(hud.smallBoxes, !number && !dice);
}

// The HUD and the connection each have an animation to stop, and either may be absent. A rejoin in
// number mode gets here twice, after the turn delay and again after the closing delay.
void LudoNumbersAcknowledgementHandler::HideReconnectionPanel() {
    if (ludoNumberUiManager != nullptr)
        ludoNumberUiManager->StopReconntionAnimation();
    if (socketConnection != nullptr)
        socketConnection->StopReconntionAnimation();
}

void LudoNumbersAcknowledgementHandler::SignUpAcknowledged(const std::string& data) {
    engine::Log::Info(kLogName, "Sign-up answer arrived");
    ShowVariantLayout(/*numberStrip=*/false);
    // The resend ends before the text is parsed, so even an answer that is dropped further down
    // stops the repeated sign-up. isAcknowledgementRecd is set only when a repeat was running.
    if (socketConnection != nullptr && socketConnection->isSignUpRepeatRunning) {
        socketConnection->CancelResendSignUp();
        socketConnection->isSignUpRepeatRunning = false;
        socketConnection->isAcknowledgementRecd = true;
    }
    if (socketNumberEvnetReceiver == nullptr)
        return;
    auto answer = wire::Read<SignUpResponce>(data);
    if (!answer) {
        engine::Log::Warning(kLogName, "Sign-up answer dropped: " + answer.error().Message());
        return;
    }
    auto& receiver = *socketNumberEvnetReceiver;
    // Stored before the check for data, so an answer without it also replaces the previous one.
    // Code that reads signUpResponce.data has to test it first, as LeaveTable does.
    receiver.signUpResponce = std::move(*answer);
    if (!receiver.signUpResponce.data) {
        engine::Log::Warning(kLogName, "There is no data field");
        return;
    }
    // The id must be stored before ReconntionData runs, since RejoinArrangePlayer finds the local
    // player's seat through playerOwnId().
    GetRuntime().GetSettings().SetString(kPlayerOwnIdSetting, receiver.signUpResponce.userId);
    const auto& d = *receiver.signUpResponce.data;
    if (ludoNumberUiManager != nullptr)
        ludoNumberUiManager->NumberGeneration(d.playerMoves);
    receiver.userStartIndex = d.userTurnDetails.currentTurnSeatIndex;
    // Stays last: ReconntionData parses the text again and overwrites signUpResponce, which `d`
    // refers into.
    ReconntionData(data);
}

// The text passed in is not read. The table must already be in the receiver's joinTableResponce,
// and because `d` refers to it, the names shortened while seating stay short there.
void LudoNumbersAcknowledgementHandler::JoinTableAcknowledged(const std::string&) {
    if (socketNumberEvnetReceiver == nullptr)
        return;
    auto& d = socketNumberEvnetReceiver->joinTableResponce.data;
    ArrangePlayer(d);
    if (emojiHandler != nullptr) {
        emojiHandler->senderId = playerOwnId();
        emojiHandler->tabelId = d.tableId;
    }
    moveLeftTotalMove = static_cast<int>(d.playerMoves.size());
    socketNumberEvnetReceiver->maxPlayer = d.maxPlayerCount;
    const auto seated = static_cast<std::int32_t>(d.playerInfo.size());
    // With a maximum of 4, three seated players bring up the waiting toast and four call
    // LeaveNoBtn. A list longer than the maximum does neither.
    if (seated < d.maxPlayerCount) {
        engine::Log::Info(kLogName,
                          "Waiting for players: " + std::to_string(seated) + " of " + std::to_string(d.maxPlayerCount));
        if (ludoNumberTostMessage != nullptr)
            ludoNumberTostMessage->ShowToastMessages(ToastMessage::WAITFORPLAYER);
    } else if (seated == d.maxPlayerCount && ludoNumberUiManager != nullptr) {
        ludoNumberUiManager->LeaveNoBtn();
    }
}

// Slot 0 is filled from the own entry, then the other slots count on from that seat: for own seat
// 2, slots 1, 2 and 3 show seats 3, 0 and 1. If no entry has the own id, slot 0 is not filled and
// the others count from the mySeatIndex already held, which starts at 0.
void LudoNumbersAcknowledgementHandler::ArrangePlayer(JoinTableResponceData& d) {
    const std::string ownId = playerOwnId();
    for (const auto& entry : d.playerInfo) {
        if (entry.userId != ownId)
            continue;
        // A seat the board does not have is the server's mistake: nobody is
        // seated from such a list, so no slot ever shows a seat that is not there.
        if (entry.playerSeatIndex < 0 || entry.playerSeatIndex >= kSeats) {
            engine::Log::Warning(kLogName, "JOIN_TABLE seats the local player at " +
                                               std::to_string(entry.playerSeatIndex) + ", no seat; nobody seated");
            return;
        }
        mySeatIndex = entry.playerSeatIndex;
        PlayerDataSet(mySeatIndex, 0);
        break;
    }
    for (int slot = 1; slot < kSeats; ++slot)
        PlayerDataSet(SeatOfSlot(mySeatIndex, slot), slot);
}

// A slot owns two token sets, and the mode decides which one is switched on; the other set is not
// hidden here. Tokens go back under their parent, which undoes any parent they were given during
// play.
void LudoNumbersAcknowledgementHandler::ShowTokens(LudoNumberPlayerControl& slot) {
    auto& user = slot.ludoNumbersUserData;
    if (IsVariant(MGPSDK::kLudoClassicMode.data())) {
        for (engine::SceneObject* token : user.playerCoockieForClassicMode) {
            if (token == nullptr)
                continue;
            token->SetActive(true);
            if (user.tokenParentForClassicMode != nullptr)
                token->SetParent(user.tokenParentForClassicMode, false);
        }
        return;
    }
    for (engine::SceneObject* token : user.playerCoockie) {
        if (token == nullptr)
            continue;
        token->SetActive(true);
        if (user.tokenParent != nullptr)
            token->SetParent(user.tokenParent, false);
    }
    // The fourth token lays out all four on their box.
    if (!user.playerCoockie.empty() && user.playerCoockie.back() != nullptr) {
        if (auto* movement = user.playerCoockie.back()->GetComponent<CoockieMovement>())
            movement->CoockieManage();
    }
}

// Fills board slot `refernceIndex` from the joined player at `seatIndex`. When nobody sits there
// the slot keeps its old content and visibility, but gameState has already been set to run by
// then.
void LudoNumbersAcknowledgementHandler::PlayerDataSet(int seatIndex, int refernceIndex) {
    if (refernceIndex < 0 || refernceIndex >= kSeats || ludoNumberPlayerControl[refernceIndex] == nullptr ||
        socketNumberEvnetReceiver == nullptr)
        return;
    if (GameManager::instace != nullptr)
        GameManager::instace->gameState = GameState::run;
    LudoNumberPlayerControl& slot = *ludoNumberPlayerControl[refernceIndex];
    auto& source = socketNumberEvnetReceiver->joinTableResponce.data;
    const bool classic = IsVariant(MGPSDK::kLudoClassicMode.data());
    for (auto& entry : source.playerInfo) {
        if (entry.playerSeatIndex != seatIndex)
            continue;
        HideReconnectionPanel();
        entry.username = ShownName(entry.username);
        auto& user = slot.ludoNumbersUserData;
        user.username = entry.username;
        user.userId = entry.userId;
        user.userProfile = entry.userProfile;
        tableId = source.tableId;
        if (user.userNameText != nullptr)
            user.userNameText->SetText(entry.username);
        slot.Object().SetActive(true);
        ShowTokens(slot);
        SetShown(user.leaveTableImage, false);
        if (classic)
            SetShown(user.smallRoundImage, true);
        if (ludoNumberUiManager != nullptr && user.userImage != nullptr)
            ludoNumberUiManager->SpriteLoder(*user.userImage, entry.userProfile);
        if (!classic)
            SetShown(user.scoreBox, true);
        // Copied at the end so that the slot's own record carries the shortened name as well.
        slot.playerInfoData = entry;
    }
}

// Hides the slots but keeps their data. PlayerDataSet and PlayerDataSetRejoin show a slot again
// once they find a player for it.
void LudoNumbersAcknowledgementHandler::MakeAllPlayerDisable() {
    for (LudoNumberPlayerControl* slot : ludoNumberPlayerControl) {
        if (slot != nullptr)
            slot->Object().SetActive(false);
    }
}

void LudoNumbersAcknowledgementHandler::LeaveTable(const std::string& data) {
    engine::Log::Info(kLogName, "Leave answer " + data);
    auto answer = wire::Read<LeaveTableE>(data);
    if (!answer) {
        engine::Log::Warning(kLogName, "Leave answer dropped: " + answer.error().Message());
        return;
    }
    LeaveTable(*answer);
}

// Every answer is kept in leaveTableEData, but the exit happens only when the server reports
// success for the local player's own seat. Another player's leaving changes nothing else here.
void LudoNumbersAcknowledgementHandler::LeaveTable(const LeaveTableE& data) {
    leaveTableEData = data;
    const auto& receiver = socketNumberEvnetReceiver;
    // Without sign-up data the own seat is unknown, and -1 is used because it is no seat on the
    // board.
    const int localSeat =
        receiver != nullptr && receiver->signUpResponce.data ? receiver->signUpResponce.data->thisPlayerSeatIndex : -1;
    if (data.data.playerSeatIndex == localSeat && data.data.success && GameManager::instace != nullptr)
        GameManager::instace->OnClickExit();
}

void LudoNumbersAcknowledgementHandler::TokenMove(const std::string& data) {
    engine::Log::Info(kLogName, "TokenMove Table => " + data);
}

void LudoNumbersAcknowledgementHandler::DiceAnimationStart(const std::string& data) {
    engine::Log::Info(kLogName, data);
}

void LudoNumbersAcknowledgementHandler::ScoreViewAcknowledgement(const std::string& data) {
    engine::Log::Info(kLogName, "Score View Table => " + data);
}

void LudoNumbersAcknowledgementHandler::HeartBeatReceived(const std::string& data) {
    // With exceptions switched off, malformed text does not throw here but yields a discarded JSON
    // value, which is passed on like any other. OnReceiveHB has to cope with that value.
    if (heartBeatManager != nullptr)
        heartBeatManager->OnReceiveHB(nlohmann::json::parse(data, nullptr, false));
}

}  // namespace LudoClassic
