// Rejoining a table: every sign-up answer and every "RECONNECTION" answer
// comes here, and when the server says the player may reconnect, the board is
// rebuilt as the server has it (seats, turn, rings, numbers, tokens, misses,
// extra time, empty seats) whatever the client showed before. Tokens are put
// on their boxes, never walked there, and any walk still playing is stopped
// first, so that nothing moves them afterwards.
#include <algorithm>

#include "LUDO/Script/LanguageHandler/LanguageHandler.h"
#include "LUDO/Script/Managers/GameManager.h"
#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Managers/SoundManager.h"
#include "LUDO/Script/Playing/CoockieMovement.h"
#include "LUDO/Script/Playing/DiceAnimation.h"
#include "LUDO/Script/Playing/EmojiHandler.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/LudoNumberTostMessage.h"
#include "LUDO/Script/Playing/StartBanner.h"
#include "LUDO/Script/Socket/LudoNumbersAcknowledgementHandler.h"
#include "LUDO/Script/Socket/SocketConnection.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "LUDO/Script/Utilites/LudoClassic_Log_Saver.h"
#include "Scripts/SerializeClass/LudoVariant.h"
#include "Scripts/SerializeClass/SDKConfiguration.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Tweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "wire/Reader.h"

namespace LudoClassic {

namespace {

constexpr const char* kLogName = "LudoNumbersAcknowledgementHandler";
constexpr const char* kPrivateWait = "PRIVATE_TABLE_WAIT_FOR_PLAYERS";
constexpr const char* kTimerStarted = "GAME_TIMER_STARTED";
constexpr const char* kPlaying = "PLAYING";
constexpr int kFullTable = 4;
constexpr double kCountDownTick = 1.0;
constexpr double kCountDownScreenShrink = 0.5;
constexpr double kCountDownEndWait = 0.5;
// The repeating call is started and cancelled by this name, so CallRepeating and CancelCall must
// be given the same text.
constexpr const char* kCountDownCall = "DecreaseCounterReJoin";

void Show(engine::SceneObject* object, bool shown) {
    if (object != nullptr)
        object->SetActive(shown);
}

// Runs `act` on the tokens of both sets in each slot, whichever mode is being played, so callers
// need not ask for the variant. Empty slots, null tokens and tokens without a CoockieMovement are
// passed over. Hidden slots are visited too.
void ForEachToken(const std::array<LudoNumberPlayerControl*, LudoNumbersAcknowledgementHandler::kSeats>& slots,
                  const std::function<void(CoockieMovement&)>& act) {
    for (LudoNumberPlayerControl* slot : slots) {
        if (slot == nullptr)
            continue;
        for (auto* tokens :
             {&slot->ludoNumbersUserData.playerCoockie, &slot->ludoNumbersUserData.playerCoockieForClassicMode}) {
            for (engine::SceneObject* token : *tokens) {
                if (auto* movement = token != nullptr ? token->GetComponent<CoockieMovement>() : nullptr)
                    act(*movement);
            }
        }
    }
}

void StopWalks(CoockieMovement& token) {
    token.StopMovement();
    token.StopIE_KillMovement();
}

void HideAwayPopups(CoockieMovement& token) {
    Show(token.tokenAwayBG, false);
    Show(token.tokenAwayBGRight, false);
}

}  // namespace

void LudoNumbersAcknowledgementHandler::ReconnectAcknowledgement(const std::string& data) { ReconntionData(data); }

// Each way out after the receiver check starts ClosedPanalAfterRejoin, so the reconnection panel
// goes away for a malformed answer and a refusal as well as for a restored table. A new early
// return has to do the same, or the panel would stay up.
void LudoNumbersAcknowledgementHandler::ReconntionData(const std::string& data) {
    if (ludoNumberUiManager != nullptr)
        ludoNumberUiManager->InviteFrdPopupForcefullyClosed();
    if (socketNumberEvnetReceiver == nullptr)
        return;
    auto answer = wire::Read<SignUpResponce>(data);
    if (!answer) {
        engine::Log::Warning(kLogName, "Rejoin answer dropped: " + answer.error().Message());
        StartRoutine(ClosedPanalAfterRejoin());
        return;
    }
    auto& receiver = *socketNumberEvnetReceiver;
    if (!answer->data) {
        // A refusal: what the board shows stays as it was.
        engine::Log::Warning(kLogName, "There is no data field ReconntionData");
        StartRoutine(ClosedPanalAfterRejoin());
        return;
    }
    // The stored answer is replaced only after the parse and the data check have passed. From here
    // on RestoreTable and its helpers read the table from the receiver rather than from the text.
    receiver.signUpResponce = std::move(*answer);
    // All slots are hidden first, so a player who has left does not linger on the board. Only
    // RestoreTable brings slots back in this routine; when isAbleToReconnect is false they stay
    // hidden until a join seats the players.
    MakeAllPlayerDisable();
    const auto& d = *receiver.signUpResponce.data;
    if (ludoNumberUiManager != nullptr)
        ludoNumberUiManager->InviteFrdPanelDataSet(d.isPrivateTable, d.privateTableInfo);
    LudoClassic_Log_Saver::showTableIdAct.Invoke(d.roomName);
    // The room name serves as the table id from here on, including in the log line of
    // RestoreTable.
    tableId = d.roomName;
    if (MGPSDK::SDKConfig* config = SocketConnection::Config())
        config->data.lobbyData.gameModeId = d.gameType;
    // Must follow the update of the configuration's lobby data and come before the seats are
    // filled, so that the HUD already has the variant's layout when the score boxes and tokens
    // appear.
    ShowVariantLayout(/*numberStrip=*/true);
    if (d.isAbleToReconnect)
        RestoreTable();
    StartRoutine(ClosedPanalAfterRejoin());
}

// Expects a receiver whose signUpResponce holds data, and checks neither; ReconntionData makes
// sure of both. The order is fixed: walks stop, players are seated, and only then are tokens
// moved, because seating puts the tokens back at their start.
void LudoNumbersAcknowledgementHandler::RestoreTable() {
    auto& receiver = *socketNumberEvnetReceiver;
    const SignUpResponce& answer = receiver.signUpResponce;
    const auto& d = *answer.data;
    receiver.diceValue = d.userTurnDetails.diceValue;
    receiver.maxPlayer = d.numberOfPlayers;
    if (emojiHandler != nullptr) {
        emojiHandler->senderId = playerOwnId();
        emojiHandler->tabelId = answer.tableId;
    }
    if (SoundManager::instance != nullptr && SoundManager::instance->soundAudioSource != nullptr)
        SoundManager::instance->soundAudioSource->Stop();
    // A walk still running would go on moving its token after the server's position had been set.
    ForEachToken(ludoNumberPlayerControl, StopWalks);

    // The sign-up answer describes players in its own type, so they are converted to the join type
    // that RejoinArrangePlayer takes. That list serves only to find the own seat; names and
    // pictures are read from the stored answer again.
    std::vector<PlayerInfoData> list;
    for (const auto& player : d.playerInfo)
        list.push_back({player.seatIndex, player.userId, player.username, player.avatar});
    tableState = d.tableState;
    RejoinArrangePlayer(list);
    engine::Log::Info(kLogName, "Rejoined table " + tableId + " in state " + tableState);
    // The popup was closed at the start of ReconntionData, but InviteFrdPanelDataSet has run
    // since. It is closed once more in every state except the private wait for players.
    if (tableState != kPrivateWait && ludoNumberUiManager != nullptr)
        ludoNumberUiManager->InviteFrdPopupForcefullyClosed();
    // A running start countdown also passes through the else branch below, so its tokens are
    // placed as well.
    if (tableState == kTimerStarted)
        ResumeCountDown(d.gameTimer);
    // RestoreTurn places the tokens itself through PlaceTokens, which is why this branch does not
    // call MoveTokenRejoin.
    if (tableState == kPlaying) {
        RestoreTurn();
    } else if (ludoNumberGsNew != nullptr) {
        // Seating stood the tokens at their start; in every state they go where the server has them
        // (a finished match's last board, a CLASSIC yard's own spots).
        ludoNumberGsNew->MoveTokenRejoin(answer);
    }
}

// Picks the countdown up at the server's remaining seconds through the HUD's own CountDownStart,
// not through CountDownStartReJoin. The settings button is locked here and not released again in
// this routine.
void LudoNumbersAcknowledgementHandler::ResumeCountDown(int seconds) {
    if (ludoNumberUiManager != nullptr)
        Show(ludoNumberUiManager->timerCountScreen, true);
    if (ludoNumberTostMessage != nullptr)
        ludoNumberTostMessage->HideWaitForPlayerToast(true);
    if (ludoNumberUiManager != nullptr)
        ludoNumberUiManager->CountDownStart(seconds);
    if (ludoNumberGsNew != nullptr && ludoNumberGsNew->settingBtn != nullptr)
        ludoNumberGsNew->settingBtn->SetInteractable(false);
}

// Rebuilds a running match from the stored answer. Number mode shows the turn after a short delay
// through a routine, while the other modes start it at once. In both cases PlaceTokens comes
// first, so the turn starts on a board that already matches the server.
void LudoNumbersAcknowledgementHandler::RestoreTurn() {
    auto& receiver = *socketNumberEvnetReceiver;
    const SignUpResponce& answer = receiver.signUpResponce;
    const auto& d = *answer.data;
    const auto& turn = d.userTurnDetails;
    // The turn is also written in the form of a turn-start message, so code that reads
    // userTurnStart finds the restored turn there.
    auto& last = receiver.userTurnStart.data;
    last.userTurnCount = d.userTurnCount;
    last.startTurnSeatIndex = turn.currentTurnSeatIndex;
    last.diceValue = turn.diceValue;
    last.isExtraTurn = turn.isExtraTurn;
    last.movesLeft = d.movesLeft;
    LudoNumberGsNew* controller = ludoNumberGsNew;

    if (IsVariant(MGPSDK::kLudoNumberMode.data())) {
        receiver.isExtraTurn = turn.isExtraTurn;
        receiver.userStartIndex = turn.currentTurnSeatIndex;
        receiver.userTurnCount = d.userTurnCount;
        // An extra turn plays the number already counted: one fewer is left behind it.
        receiver.moveNumberAlltime = turn.isExtraTurn ? d.movesLeft - 1 : d.movesLeft;
        // On an extra turn the controller's move number and its text are left untouched.
        if (!turn.isExtraTurn && controller != nullptr) {
            controller->moveNumber = d.movesLeft;
            if (controller->moveText != nullptr)
                controller->moveText->SetText(std::to_string(d.movesLeft));
        }
        if (ludoNumberUiManager != nullptr) {
            ludoNumberUiManager->SlideStripTo(d.userTurnCount);
            ludoNumberUiManager->NumberGeneration(d.playerMoves);
            ludoNumberUiManager->DisablePreviousNumbersWhenReconnect();
        }
        PlaceTokens();
        // The routine reads the stored answer when its wait is over, not now, so a newer answer
        // arriving in between is the one it shows.
        StartRoutine(UserTurnHnadleInRejoin());
        if (controller != nullptr)
            controller->TurnMissReJoin(answer);
        ForEachToken(ludoNumberPlayerControl, HideAwayPopups);
        if (turn.isExtraTime)
            StartRoutine(UserExtraTimeTurnHnadleInRejoin());
    } else {
        if (IsVariant(MGPSDK::kLudoDiceMode.data())) {
            if (controller != nullptr) {
                // The old main timer is cancelled before a new one starts from the server's
                // remaining time, so the client's own count from before the cut is not carried on.
                controller->CancleMainTimer();
                controller->MainTimer(d.mainGameTimer);
            }
            ForEachToken(ludoNumberPlayerControl, HideAwayPopups);
        }
        PlaceTokens();
        receiver.userStartIndex = turn.currentTurnSeatIndex;
        if (controller != nullptr) {
            controller->UserTurnStartReJoin(answer);
            controller->TurnMissReJoin(answer);
        }
        // Compares two seats of the server's numbering; board slots play no part, although the own
        // seat is shown in slot 0.
        const bool myTurn = turn.currentTurnSeatIndex == d.thisPlayerSeatIndex;
        if (turn.isDiceAnimated) {
            // The roll was made before the cut: its dice plays it again, which lights the tokens it allows.
            for (LudoNumberPlayerControl* slot : ludoNumberPlayerControl) {
                if (slot == nullptr)
                    continue;
                Show(slot->ludoNumbersUserData.turnTimeShowArrow, false);
                DiceAnimation* dice = slot->ludoNumbersUserData.diceAnimation;
                if (dice != nullptr && slot->playerInfoData.playerSeatIndex == turn.currentTurnSeatIndex)
                    dice->DiceAnimationStart(turn.diceValue, turn.currentTurnSeatIndex);
            }
        } else if (myTurn) {
            // It is the local player's turn and the dice has not been rolled, so no token may be
            // picked yet. The touches are switched off on the tokens of all slots, not just the
            // own ones.
            ForEachToken(ludoNumberPlayerControl, [](CoockieMovement& token) {
                if (auto* image = token.Object().GetComponent<engine::ui::Image>())
                    image->SetAcceptsTouches(false);
            });
        }
        if (!myTurn && controller != nullptr)
            controller->OffSixNumberShow();
        if (turn.isExtraTime && controller != nullptr)
            controller->ExtraTimerReJoin(answer);
    }
    // Only a table for four expects a player in each slot. At a table for two, the slots nobody
    // was meant to fill would otherwise be cleared as if their players had left.
    if (d.numberOfPlayers == kFullTable)
        MarkEmptySeats();
}

// Clears the countdown, the start panel and the waiting message away before the tokens go to the
// server's positions. CoockieManage has to run before MoveTokenRejoin, since the server's
// placement must have the last word.
void LudoNumbersAcknowledgementHandler::PlaceTokens() {
    if (socketNumberEvnetReceiver->coockieMovement != nullptr)
        socketNumberEvnetReceiver->coockieMovement->CoockieManage();
    if (ludoNumberUiManager != nullptr) {
        Show(ludoNumberUiManager->timerCountScreen, false);
        Show(ludoNumberUiManager->startPanel, false);
    }
    if (ludoNumberTostMessage != nullptr)
        Show(ludoNumberTostMessage->WaitingForPlayerMessage, false);
    if (ludoNumberGsNew != nullptr)
        ludoNumberGsNew->MoveTokenRejoin(socketNumberEvnetReceiver->signUpResponce);
}

// Starts with all slots and strikes out each one whose recorded seat belongs to a listed player;
// the slots left over are cleared through the controller. ludoNumberPlayer keeps those empty slots
// afterwards. It compares seat numbers, so it has to run after seating.
void LudoNumbersAcknowledgementHandler::MarkEmptySeats() {
    const auto& d = *socketNumberEvnetReceiver->signUpResponce.data;
    ludoNumberPlayer.assign(ludoNumberPlayerControl.begin(), ludoNumberPlayerControl.end());
    for (const auto& player : d.playerInfo) {
        std::erase_if(ludoNumberPlayer, [&player](const LudoNumberPlayerControl* slot) {
            return slot == nullptr || slot->playerInfoData.playerSeatIndex == player.seatIndex;
        });
    }
    for (LudoNumberPlayerControl* slot : ludoNumberPlayer) {
        engine::Log::Info(kLogName, "Seat of slot " + std::to_string(slot->SeatIndex) + " is empty");
        if (ludoNumberGsNew != nullptr)
            ludoNumberGsNew->ClearSeat(*slot, ludoNumberGsNew->TokenKill);
    }
}

// Seats slot 0 from the own entry and the rest in turn from it: own seat 3 puts seats 0, 1 and 2
// in slots 1, 2 and 3. An own seat outside 0 to 3 seats nobody, which leaves the slots hidden.
void LudoNumbersAcknowledgementHandler::RejoinArrangePlayer(const std::vector<PlayerInfoData>& list) {
    const std::string ownId = playerOwnId();
    for (const auto& entry : list) {
        if (entry.userId != ownId)
            continue;
        if (entry.playerSeatIndex < 0 || entry.playerSeatIndex >= kSeats) {
            engine::Log::Warning(kLogName, "The rejoined table seats the local player at " +
                                               std::to_string(entry.playerSeatIndex) + ", no seat; nobody seated");
            return;
        }
        PlayerDataSetRejoin(entry.playerSeatIndex, 0);
        for (int slot = 1; slot < kSeats; ++slot)
            PlayerDataSetRejoin(SeatOfSlot(entry.playerSeatIndex, slot), slot);
        return;
    }
    // The own id is not in the list: slots 1 to 3 take the seats of the same number, and slot 0 is
    // not filled.
    for (int slot = 1; slot < kSeats; ++slot)
        PlayerDataSetRejoin(slot, slot);
}

// The rejoin's counterpart of PlayerDataSet: it reads the stored sign-up answer instead of the
// join answer and does not touch gameState. A seat without an entry leaves its slot hidden, as
// MakeAllPlayerDisable left it.
void LudoNumbersAcknowledgementHandler::PlayerDataSetRejoin(int seatIndex, int referenceIndex) {
    if (referenceIndex < 0 || referenceIndex >= kSeats || ludoNumberPlayerControl[referenceIndex] == nullptr ||
        socketNumberEvnetReceiver == nullptr || !socketNumberEvnetReceiver->signUpResponce.data)
        return;
    if (emojiHandler != nullptr)
        emojiHandler->senderId = GameManager::instace != nullptr ? GameManager::instace->selfUserID : playerOwnId();
    LudoNumberPlayerControl& slot = *ludoNumberPlayerControl[referenceIndex];
    auto& source = *socketNumberEvnetReceiver->signUpResponce.data;
    for (auto& entry : source.playerInfo) {
        if (entry.seatIndex != seatIndex)
            continue;
        // The short name is written into the stored answer, so both the label and the slot's
        // record below take the same text.
        entry.username = ShownName(entry.username);
        auto& user = slot.ludoNumbersUserData;
        user.username = entry.username;
        user.userId = entry.userId;
        user.userProfile = entry.avatar;
        if (user.userNameText != nullptr)
            user.userNameText->SetText(entry.username);
        slot.Object().SetActive(true);
        Show(user.leaveTableImage, false);
        if (emojiHandler != nullptr)
            emojiHandler->tabelId = source.roomName;
        if (ludoNumberUiManager != nullptr && user.userImage != nullptr)
            ludoNumberUiManager->SpriteLoder(*user.userImage, entry.avatar);
        if (!IsVariant(MGPSDK::kLudoClassicMode.data()))
            Show(user.scoreBox, true);
        // Stands the tokens at their start; the server's positions follow later through
        // MoveTokenRejoin.
        ShowTokens(slot);
        // RestoreTurn and MarkEmptySeats match slots to players by this number.
        slot.playerInfoData.playerSeatIndex = entry.seatIndex;
        slot.playerInfoData.userId = entry.userId;
        slot.playerInfoData.username = entry.username;
        slot.playerInfoData.userProfile = entry.avatar;
    }
}

engine::Routine LudoNumbersAcknowledgementHandler::ClosedPanalAfterRejoin() {
    co_await engine::WaitSeconds{kClosePanelAfterRejoin};
    HideReconnectionPanel();
}

engine::Routine LudoNumbersAcknowledgementHandler::UserTurnHnadleInRejoin() {
    co_await engine::WaitSeconds{kTurnAfterRejoin};
    HideReconnectionPanel();
    // The members are checked after the wait, because they are used only then.
    if (ludoNumberGsNew != nullptr && socketNumberEvnetReceiver != nullptr)
        ludoNumberGsNew->UserTurnStartReJoin(socketNumberEvnetReceiver->signUpResponce);
}

engine::Routine LudoNumbersAcknowledgementHandler::UserExtraTimeTurnHnadleInRejoin() {
    co_await engine::WaitSeconds{kTurnAfterRejoin};
    if (ludoNumberGsNew != nullptr && socketNumberEvnetReceiver != nullptr)
        ludoNumberGsNew->ExtraTimerReJoin(socketNumberEvnetReceiver->signUpResponce);
}

// Locks the settings button and brings up the count screen before counting, so the screen is
// already visible when CountDownStartReJoin begins. A wait of 1 or less goes straight to the
// closing steps there.
void LudoNumbersAcknowledgementHandler::ReJoinGameMainTimer(int waitTimer) {
    if (ludoNumberGsNew != nullptr && ludoNumberGsNew->settingBtn != nullptr)
        ludoNumberGsNew->settingBtn->SetInteractable(false);
    if (ludoNumberTostMessage != nullptr)
        ludoNumberTostMessage->HideWaitForPlayerToast(true);
    if (ludoNumberUiManager != nullptr)
        Show(ludoNumberUiManager->timerCountScreen, true);
    CountDownStartReJoin(waitTimer);
}

// The remaining seconds live in the HUD's waitingTimer, which DecreaseCounterReJoin and TimeReJoin
// also use. Above 1 the first tick comes after one second: a start value of 5 shows 4, 3, 2, 1 and
// 0, so the text reaches 0 after five seconds. At 1 or less there is no ticking; any running count
// is cancelled, the screen shrinks and the banner leaves.
void LudoNumbersAcknowledgementHandler::CountDownStartReJoin(int waitingTime) {
    if (ludoNumberUiManager == nullptr)
        return;
    ludoNumberUiManager->waitingTimer = waitingTime;
    if (waitingTime > 1) {
        CallRepeating(kCountDownCall, kCountDownTick, kCountDownTick, [this] { DecreaseCounterReJoin(); });
        return;
    }
    StopDecreaseCounterReJoin();
    engine::Tweens& tweens = GetRuntime().GetTweens();
    if (engine::SceneObject* screen = ludoNumberUiManager->timerCountScreen)
        tweens.Scale(*screen, {0.0f, 0.0f, 1.0f}, kCountDownScreenShrink);
    if (StartBanner* banner = ludoNumberUiManager->StartPanelBanner())
        banner->Leave();
    ludoNumberUiManager->StopReconntionAnimation();
    if (ludoNumberTostMessage != nullptr)
        Show(ludoNumberTostMessage->WaitingForPlayerMessage, false);
}

void LudoNumbersAcknowledgementHandler::DecreaseCounterReJoin() {
    if (ludoNumberUiManager == nullptr)
        return;
    // A reference, so the decrement changes the HUD's own counter and not a copy.
    int& left = ludoNumberUiManager->waitingTimer;
    --left;
    if (engine::ui::Text* text = ludoNumberUiManager->gameBeginMsgText)
        text->SetText(GameBeginText(left));
    // The repeating call is cancelled before the closing routine starts, so the counter stays at 0
    // during its wait, which is the value TimeReJoin tests for.
    if (left <= 0) {
        StopDecreaseCounterReJoin();
        StartRoutine(TimeReJoin());
    }
}

void LudoNumbersAcknowledgementHandler::StopDecreaseCounterReJoin() { CancelCall(kCountDownCall); }

// Only the opening words come from the language table; the colour tags, the spaces and "sec" are
// fixed here.
std::string LudoNumbersAcknowledgementHandler::GameBeginText(int seconds) {
    return LanguageHandler::GetDynamicTextString("New_Game_Begins") + " <color=yellow>" + std::to_string(seconds) +
           "</color> sec";
}

engine::Routine LudoNumbersAcknowledgementHandler::TimeReJoin() {
    co_await engine::WaitSeconds{kCountDownEndWait};
    // A countdown started again during the wait has put another value into waitingTimer. This
    // routine then gives way and leaves the screen to the new count.
    if (ludoNumberUiManager == nullptr || ludoNumberUiManager->waitingTimer != 0)
        co_return;
    if (engine::SceneObject* screen = ludoNumberUiManager->timerCountScreen) {
        GetRuntime().GetTweens().Scale(*screen, {0.0f, 0.0f, 1.0f}, kCountDownScreenShrink);
        // The banner grows in once the count screen has gone.
        if (StartBanner* banner = ludoNumberUiManager->StartPanelBanner())
            banner->Play(kCountDownScreenShrink);
    }
}

// Acts on going to the background only; the return to the foreground does nothing here.
void LudoNumbersAcknowledgementHandler::OnAppPause(bool paused) {
    if (!paused)
        return;
    // Every slot's walks stop: the return rebuilds the board from the server's table.
    ForEachToken(ludoNumberPlayerControl, StopWalks);
}

}  // namespace LudoClassic
