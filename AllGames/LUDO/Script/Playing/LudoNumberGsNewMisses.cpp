// What the controller shows when a turn lapses, when a turn runs into its
// extra time, and when a player leaves. The server counts the misses and
// decides who is out; each TURN_MISSED redraws the seat's marks from the
// server's total, so a lost push is repaired by the next one.
#include <algorithm>

#include "LUDO/Script/Managers/GameManager.h"
#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Managers/SoundManager.h"
#include "LUDO/Script/Playing/CoockieMovement.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/UserTimer.h"
#include "LUDO/Script/Socket/SocketConnection.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "Scripts/SerializeClass/LudoVariant.h"
#include "Scripts/SerializeClass/SDKConfiguration.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "wire/Reader.h"

namespace LudoClassic {

namespace {

constexpr std::string_view kLogName = "LudoNumberGsNew";
constexpr double kInfoButtonGrowSeconds = 0.2;
constexpr int kSeats = LudoNumberGsNew::kBoardSlots;
// The marks of the third miss, which takes the player out, are the last.
constexpr int kMissMarks = 3;

// Without a configuration the answer is false, so TurnMiss then takes the branch that hides the
// turn arrows.
bool IsNumberMode() {
    const MGPSDK::SDKConfig* config = SocketConnection::Config();
    return config != nullptr && config->data.lobbyData.gameModeName == MGPSDK::kLudoNumberMode;
}

void Show(engine::SceneObject* object, bool shown) {
    if (object != nullptr)
        object->SetActive(shown);
}

// A miss mark is the first child of its entry of `lives`.
void ShowMark(engine::SceneObject* life, bool shown) {
    // Only the child is switched; the entry itself keeps its state. An entry without children is
    // skipped.
    if (life != nullptr && life->ChildCount() > 0)
        life->Child(0).SetActive(shown);
}

// The rejoin and extra time handlers call this before they look at their data, so the warning
// stops even when the record is then dropped.
void StopWarningSound() {
    if (SoundManager* sound = SoundManager::instance)
        sound->TimeSoundStop(sound->timerAudio);
}

// The ring back to full and stopped; the turn code starts the one that runs.
void ResetRing(UserTimer* timer) {
    if (timer == nullptr)
        return;
    // A timer without a ring image still gets its data reset below.
    if (engine::ui::Image* ring = timer->RingImage())
        ring->SetFill(1.0f);
    timer->TurnDataReset();
}

// The first child of a token is its highlight. The token itself stays visible, and tokens without
// children are passed over.
void Unhighlight(const std::vector<engine::SceneObject*>& tokens) {
    for (engine::SceneObject* token : tokens) {
        if (token != nullptr && token->ChildCount() > 0)
            token->Child(0).SetActive(false);
    }
}

// Gives -1 until a sign-up reply with data is there. As real seats start at 0, -1 matches no seat
// that has passed IsSeat.
int MySeat(const SocketNumberEvnetReceiver* receiver) {
    return receiver != nullptr && receiver->signUpResponce.data ? receiver->signUpResponce.data->thisPlayerSeatIndex
                                                                : -1;
}

// Valid seats run from 0 to kSeats - 1, so the -1 of an empty panel is refused.
bool IsSeat(int seatIndex) { return seatIndex >= 0 && seatIndex < kSeats; }

}  // namespace

// Handles a live miss: resets the token state, silences the warning, updates what is special to
// the mode and then redraws the marks. TurnMissCommon takes the count from here but the seat from
// the receiver's stored turnMiss, so the receiver must already hold the same push when this is
// called.
void LudoNumberGsNew::TurnMiss(const LudoClassic::TurnMiss& turnMiss, const UserTimeStart& currentTurnData) {
    engine::Log::Info(kLogName, "TurnMiss seat " + std::to_string(turnMiss.data.playerSeatIndex) + ", " +
                                    std::to_string(turnMiss.data.totalTurnMissCounter) + " missed");
    if (socketNumberEvnetReceiver != nullptr && socketNumberEvnetReceiver->coockieMovement != nullptr)
        socketNumberEvnetReceiver->coockieMovement->CoockieManage();
    StopWarningSound();
    if (IsNumberMode()) {
        // My number of that turn is spent, played or not.
        if (socketNumberEvnetReceiver != nullptr &&
            turnMiss.data.playerSeatIndex == MySeat(socketNumberEvnetReceiver)) {
            // Taken from the receiver's count instead of lowering moveNumber itself, so handling
            // the same miss twice with an unchanged count gives the same result: a count of 10
            // shows 9 both times.
            moveNumber = socketNumberEvnetReceiver->moveNumberAlltime - 1;
            if (moveText != nullptr)
                moveText->SetText(std::to_string(moveNumber));
            // An extra turn spends no number of the dealt list, so the list isn't animated for it.
            if (!currentTurnData.data.isExtraTurn && ludoNumberUiManager != nullptr)
                ludoNumberUiManager->NumberAnimation(currentTurnData);
        }
    } else {
        // Outside NUMBER mode the arrows go out on all panels, not just on that of the seat that
        // missed.
        for (LudoNumberPlayerControl* panel : ludoNumberPlayerControl) {
            if (panel == nullptr)
                continue;
            Show(panel->ludoNumbersUserData.turnTimeShowArrow, false);
            Show(panel->ludoNumbersUserData.arrowAnimationOnTurnTime, false);
        }
    }
    TurnMissCommon(turnMiss.data.totalTurnMissCounter);
}

// Redraws the marks of the seat that missed. The parameter is the total of missed turns, not of
// those left, and each mark is set on or off from it, so the result doesn't depend on what was
// shown before.
void LudoNumberGsNew::TurnMissCommon(int lives) {
    if (socketNumberEvnetReceiver == nullptr)
        return;
    const int seat = socketNumberEvnetReceiver->turnMiss.data.playerSeatIndex;
    // An empty panel shows seat -1: a miss of a seat the board lacks is nobody's.
    if (!IsSeat(seat))
        return;
    for (LudoNumberPlayerControl* panel : ludoNumberPlayerControl) {
        if (panel == nullptr || panel->playerInfoData.playerSeatIndex != seat)
            continue;
        LudoNumbersUserData& user = panel->ludoNumbersUserData;
        for (std::size_t k = 0; k < user.lives.size(); ++k) {
            // With 2 misses, entries 0 and 1 are shown and entry 2 is hidden.
            const bool missed = static_cast<int>(k) < lives;
            ShowMark(user.lives[k], missed);
            // boxList may be shorter than lives; a mark without a box is drawn alone.
            if (k < user.boxList.size())
                Show(user.boxList[k], missed);
        }
        // The lists of both modes are cleared, which saves asking for the mode; in a list that
        // isn't in play this changes nothing visible.
        Unhighlight(user.playerCoockie);
        Unhighlight(user.playerCoockieForClassicMode);
        if (user.infoBtn != nullptr) {
            // A tween still running on the button would compete with the one that brings it back
            // to full size.
            GetRuntime().GetTweens().KillTweensOf(*user.infoBtn);
            GetRuntime().GetTweens().Scale(*user.infoBtn, {1.0f, 1.0f, 1.0f}, kInfoButtonGrowSeconds);
        }
        // The emoji panel belongs to the local player, so a miss by another seat leaves it open.
        if (panel->isMyPlayer && ludoNumberUiManager != nullptr)
            ludoNumberUiManager->EmojiClose();
    }
}

// Rebuilds the marks of all seats from the rejoin answer, where TurnMissCommon redraws one seat
// from a push. The boxes come from the three named fields here, not from boxList.
void LudoNumberGsNew::TurnMissReJoin(const SignUpResponce& signUpResponce) {
    StopWarningSound();
    if (!signUpResponce.data)
        return;
    for (const auto& player : signUpResponce.data->playerInfo) {
        const int count = player.missedTurnCount;
        // A count of 0 or one above kMissMarks leaves the seat's marks as they are.
        if (count < 1 || count > kMissMarks)
            continue;
        for (LudoNumberPlayerControl* panel : ludoNumberPlayerControl) {
            if (panel == nullptr || panel->playerInfoData.playerSeatIndex != player.seatIndex)
                continue;
            LudoNumbersUserData& user = panel->ludoNumbersUserData;
            // The order matters: box k is shown and hidden together with entry k of lives.
            const std::array<engine::SceneObject*, kMissMarks> boxes = {user.fristBox, user.secondBox, user.thirdBox};
            for (int k = 0; k < kMissMarks; ++k) {
                // A count of 1 shows the first mark and box and hides the other two.
                const bool missed = k < count;
                if (static_cast<std::size_t>(k) < user.lives.size())
                    ShowMark(user.lives[static_cast<std::size_t>(k)], missed);
                Show(boxes[static_cast<std::size_t>(k)], missed);
            }
        }
    }
}

// Reads the pushed record, keeps it in extraTime and starts the red ring for the seat it names.
// ExtraTimerReJoin reaches the same ring from the rejoin answer.
void LudoNumberGsNew::ExtraTimer(const std::string& stringResponce) {
    StopWarningSound();
    auto record = wire::Read<ExtraTime>(stringResponce);
    // A record that can't be read changes neither extraTime nor the rings; just the warning sound
    // has been stopped by then.
    if (!record) {
        engine::Log::Warning(kLogName, "USER_EXTRA_TIME_START dropped: " + record.error().Message());
        return;
    }
    extraTime = std::move(*record);
    const SocketNumberEvnetReceiver* receiver = socketNumberEvnetReceiver;
    // The time left comes from the push, but the full length comes from the sign-up reply and is 0
    // while there is none.
    const int total =
        receiver != nullptr && receiver->signUpResponce.data ? receiver->signUpResponce.data->extraTimer : 0;
    ExtraTimeRing(extraTime.data.startTurnSeatIndex, extraTime.data.remainingTimer, total);
}

// Both the time left and the full length come from the rejoin answer here, and extraTime isn't
// touched.
void LudoNumberGsNew::ExtraTimerReJoin(const SignUpResponce& signUpResponce) {
    StopWarningSound();
    if (!signUpResponce.data)
        return;
    const auto& d = *signUpResponce.data;
    ExtraTimeRing(d.userTurnDetails.currentTurnSeatIndex, d.userTurnDetails.remainingTimer, d.extraTimer);
}

// Resets the rings of all slots and then starts one for the seat whose turn it is. A seat that no
// panel shows leaves all of them stopped.
void LudoNumberGsNew::ExtraTimeRing(int turnSeat, double remaining, double total) {
    engine::Log::Info(kLogName, "ExtraTimer seat " + std::to_string(turnSeat));
    for (std::size_t slot = 0; slot < ludoNumberPlayerControl.size(); ++slot) {
        LudoNumberPlayerControl* panel = ludoNumberPlayerControl[slot];
        // Timers and panels share the slot number, so userTimer needs an entry for each panel
        // slot.
        UserTimer* timer = userTimer[slot];
        // Done before the checks below, so that the ring of the normal turn stops even in a slot
        // without a panel.
        ResetRing(timer);
        if (panel == nullptr)
            continue;
        const int seat = panel->playerInfoData.playerSeatIndex;
        // Empty panels carry seat -1. Without the first test a turn seat of -1 would start the
        // timers of all empty panels.
        if (seat == -1 || seat != turnSeat)
            continue;
        if (engine::ui::Image* image = panel->ludoNumbersUserData.extraTimerImage)
            image->Object().SetActive(true);
        if (timer != nullptr) {
            timer->Object().SetActive(true);
            // Red marks extra time; the rejoin code starts a normal turn's ring in green.
            timer->Reapet(remaining, total, UserTimer::kRed);
        }
    }
}

// Clears the panel of the seat that left. If it is the local player's own seat, the game is left
// as well, after the clearing.
void LudoNumberGsNew::LeaveTable(const LeaveTableEvent& leaveTableEvent) {
    const int seat = leaveTableEvent.data.playerSeatIndex;
    engine::Log::Info(kLogName, "LeaveTable seat " + std::to_string(seat));
    if (!IsSeat(seat))
        return;
    for (LudoNumberPlayerControl* panel : ludoNumberPlayerControl) {
        if (panel == nullptr || panel->playerInfoData.playerSeatIndex != seat)
            continue;
        ClearSeat(*panel, tokenKill);
        if (seat == MySeat(socketNumberEvnetReceiver) && GameManager::instace != nullptr) {
            // The return follows at once, so the loop doesn't go on over the panels after the
            // exit.
            GameManager::instace->OnClickExit();
            return;
        }
    }
}

// Takes a player off the board: the panel is hidden, the tokens are stopped, moved under
// tokenPlace and hidden, and the seat shows its leave picture. A null tokenPlace leaves the tokens
// under their present parent.
void LudoNumberGsNew::ClearSeat(LudoNumberPlayerControl& panel, engine::SceneObject* tokenPlace) {
    LudoNumbersUserData& user = panel.ludoNumbersUserData;
    panel.Object().SetActive(false);
    for (engine::SceneObject* token : user.playerCoockie) {
        if (token == nullptr)
            continue;
        // A walk still playing would carry the token back onto the board.
        if (auto* movement = token->GetComponent<CoockieMovement>()) {
            // Both the ordinary walk and the walk back after a capture are stopped, since either
            // may be running.
            movement->StopMovement();
            movement->StopIE_KillMovement();
        }
        // Tweens are separate from the walks and have to be ended on their own.
        GetRuntime().GetTweens().KillTweensOf(*token);
        if (tokenPlace != nullptr)
            token->SetParent(tokenPlace, false);
        token->SetActive(false);
    }
    for (engine::SceneObject* token : user.playerCoockieForClassicMode)
        Show(token, false);
    Show(user.turnProfileBlink, false);
    Show(user.animatorOnTurn, false);
    // The one widget of the seat that is switched on here; the turn effects, the round picture and
    // the score box around it go off.
    Show(user.leaveTableImage, true);
    Show(user.smallRoundImage, false);
    Show(user.scoreBox, false);
}

}  // namespace LudoClassic
