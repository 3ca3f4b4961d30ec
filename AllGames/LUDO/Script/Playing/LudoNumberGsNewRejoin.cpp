// The turn picture and the tokens of a table the player rejoined, rebuilt
// from the rejoin answer instead of from the turn's own pushes. Unlike a live
// turn start it plays no sound, does not vibrate and shows no extra-move
// label: the player comes back into a turn that is already running.
#include <algorithm>
#include <optional>

#include "BoardGeometry/LudoBoardGeometry.h"
#include "LUDO/Script/Managers/GameManager.h"
#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Playing/CoockieMovement.h"
#include "LUDO/Script/Playing/DiceAnimation.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/LudoTurnWidgets.h"
#include "LUDO/Script/Playing/UserTimer.h"
#include "LUDO/Script/Socket/SocketConnection.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "Scripts/SerializeClass/LudoVariant.h"
#include "Scripts/SerializeClass/SDKConfiguration.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace LudoClassic {

namespace {

constexpr std::string_view kLogName = "LudoNumberGsNew";
// TurnNumber counts the position in the dealt list back from this length.
constexpr int kNumbersDealt = 24;
constexpr double kLastMoveGrowSeconds = 1.0;
constexpr double kLastMoveShrinkSeconds = 0.5;

// Without a configuration no mode matches. The callers then use the dice and the playerCoockie
// tokens, as for a mode that is neither NUMBER nor classic.
bool IsMode(std::string_view mode) {
    const MGPSDK::SDKConfig* config = SocketConnection::Config();
    return config != nullptr && config->data.lobbyData.gameModeName == mode;
}

void Show(engine::SceneObject* object, bool shown) {
    if (object != nullptr)
        object->SetActive(shown);
}

// Sets the scale at once instead of animating it. The running tween is killed first, as its next
// step would overwrite the value.
void SnapScale(engine::Runtime& runtime, engine::SceneObject* object, float scale) {
    if (object == nullptr)
        return;
    runtime.GetTweens().KillTweensOf(*object);
    object->transform.localScale = {scale, scale, 1.0f};
}

// Works on the token's Image, so tokens without one are skipped.
void SetTokensTappable(const std::vector<engine::SceneObject*>& tokens, bool tappable) {
    for (engine::SceneObject* token : tokens) {
        if (auto* image = token != nullptr ? token->GetComponent<engine::ui::Image>() : nullptr)
            image->SetAcceptsTouches(tappable);
    }
}

// The number this NUMBER turn plays: entry 24 - movesLeft of the dealt list.
std::optional<int> TurnNumber(const SignUpResponceClass::SignUpResponceData& d) {
    // 24 moves left give index 0, the first number dealt, and 1 move left gives 23, the last. With
    // 0 left the index is 24, past the end of a list of 24, and there is no number.
    const int index = kNumbersDealt - d.movesLeft;
    // Checked against the real size of the list, so a shorter one is covered too. More than 24
    // moves left make the index negative.
    if (index < 0 || index >= static_cast<int>(d.playerMoves.size()))
        return std::nullopt;
    return d.playerMoves[static_cast<std::size_t>(index)];
}

}  // namespace

// Puts all seats into the resting state, then builds the turn picture on the seat whose turn it
// is. In NUMBER mode the local player's tokens for the current number are lit at the end, after
// the seats are done.
void LudoNumberGsNew::UserTurnStartReJoin(const SignUpResponce& signUpResponce) {
    if (!signUpResponce.data)
        return;
    const auto& d = *signUpResponce.data;
    const auto& turn = d.userTurnDetails;
    const bool number = IsMode(MGPSDK::kLudoNumberMode);
    const bool classic = IsMode(MGPSDK::kLudoClassicMode);
    const bool myTurn = turn.currentTurnSeatIndex == d.thisPlayerSeatIndex;
    engine::Log::Info(kLogName, "UserTurnStartReJoin seat " + std::to_string(turn.currentTurnSeatIndex));
    ++turnsStarted_;
    engine::Runtime& runtime = GetRuntime();

    if (settingBtn != nullptr)
        settingBtn->SetInteractable(true);
    if (ludoNumberUiManager != nullptr)
        ludoNumberUiManager->StopDecreaseCounter();
    if (GameManager::instace != nullptr)
        GameManager::instace->gameState = GameState::playing;
    // Labels of the table as it was before the rejoin vanish at once, along with any animation
    // still running on them.
    SnapScale(runtime, extraMove, 0.0f);
    if (!classic)
        SnapScale(runtime, plusPoint, 0.0f);
    SnapScale(runtime, turnSkipped, 0.0f);

    // This reads the controller's moveNumber and not movesLeft of the answer, so that field must
    // already be right when the method is called.
    if (number && moveNumber == 1 && !turn.isExtraTurn && lastMove != nullptr) {
        engine::SceneObject& label = *lastMove;
        label.SetActive(true);
        // Kills an older run before the label grows, since its end would hide the label during
        // this one.
        runtime.GetTweens().KillTweensOf(label);
        runtime.GetTweens().Scale(label, {1.0f, 1.0f, 1.0f}, kLastMoveGrowSeconds).OnComplete([&label, &runtime] {
            // Hidden once it has shrunk: hiding it as the shrink starts would never show the shrink.
            runtime.GetTweens().Scale(label, {0.0f, 0.0f, 1.0f}, kLastMoveShrinkSeconds).OnComplete([&label] {
                label.SetActive(false);
            });
        });
    }

    // Panels and timers share the slot number, so both are reached with the same index.
    for (std::size_t slot = 0; slot < ludoNumberPlayerControl.size(); ++slot) {
        LudoNumberPlayerControl* panel = ludoNumberPlayerControl[slot];
        if (panel == nullptr)
            continue;
        LudoNumbersUserData& seat = panel->ludoNumbersUserData;
        if (seat.extraTimerImage != nullptr)
            seat.extraTimerImage->Object().SetActive(false);
        // Hides just the widget of the present mode, on every seat; the turn seat gets its own
        // back further down.
        Show(number ? seat.diceNumber : seat.dice, false);
        // The logo is first shown on all seats. The turn seat hides it again when its dice takes
        // the place.
        Show(seat.quorinLogo, true);
        Show(seat.turnProfileBlink, false);
        Show(seat.turnTimeShowArrow, false);
        if (seat.diceAnimation != nullptr)
            seat.diceAnimation->SetTappable(false);
        // The ring is stopped and filled on every seat, so a timer from before the rejoin can't
        // run beside the new one.
        if (UserTimer* timer = userTimer[slot]) {
            if (engine::ui::Image* ring = timer->RingImage())
                ring->SetFill(1.0f);
            timer->TurnDataReset();
        }
        // All that follows is for the turn seat alone; the other seats keep the resting state set
        // above.
        if (panel->playerInfoData.playerSeatIndex != turn.currentTurnSeatIndex)
            continue;

        if (UserTimer* timer = userTimer[slot]) {
            timer->Object().SetActive(true);
            // Part of the turn has already gone by, so the ring gets the time left as well as the
            // full length.
            timer->Reapet(turn.remainingTimer, d.turnTimer, UserTimer::kGreen);
        }
        if (number) {
            Show(seat.diceNumber, true);
            if (seat.diceNumberText != nullptr) {
                seat.diceNumberText->Object().SetActive(true);
                // The value comes straight from the rejoin answer and is shown without a roll.
                seat.diceNumberText->SetText(std::to_string(turn.diceValue));
            }
        } else if (seat.dice != nullptr) {
            seat.dice->SetActive(true);
            Show(seat.quorinLogo, false);
            // A dice already rolled plays its roll again (the rejoin starts it) and takes no tap.
            if (seat.diceAnimation != nullptr)
                seat.diceAnimation->ShowRestingFace(LudoTurnWidgets::kRestingFace,
                                                    myTurn && panel->isMyPlayer && !turn.isDiceAnimated);
        }
        Show(seat.turnProfileBlink, true);
        if (myTurn) {
            // The arrow points at the local player's dice, so it stays off in NUMBER mode, where
            // there is none to tap.
            Show(seat.turnTimeShowArrow, !number);
            // Has to come before LightNumberTokens, which is called for the same seat further down
            // in NUMBER mode.
            SetTokensTappable(seat.playerCoockie, false);
        }
    }

    if (!number)
        return;
    // An extra turn doesn't use up a number of the dealt list, so no entry is highlighted for it.
    if (myTurn && !turn.isExtraTurn && ludoNumberUiManager != nullptr)
        ludoNumberUiManager->HighlightCurrentMoveNumber();
    if (!myTurn)
        return;
    const auto turnNumber = TurnNumber(d);
    // Without a valid entry no token is lit, rather than lighting tokens for a wrong number.
    if (!turnNumber) {
        engine::Log::Warning(kLogName, "Rejoin with " + std::to_string(d.movesLeft) + " moves left: no number to play");
        return;
    }
    for (LudoNumberPlayerControl* panel : ludoNumberPlayerControl) {
        if (panel != nullptr && panel->playerInfoData.playerSeatIndex == turn.currentTurnSeatIndex)
            LightNumberTokens(*panel, *turnNumber);
    }
}

// Puts every token on the box the rejoin answer gives, without a walk, and restores scores and the
// move counter. Needs both the answer's data and the receiver; without either nothing changes.
void LudoNumberGsNew::MoveTokenRejoin(const SignUpResponce& signUpResponce) {
    if (!signUpResponce.data || socketNumberEvnetReceiver == nullptr)
        return;
    const auto& d = *signUpResponce.data;
    const bool classic = IsMode(MGPSDK::kLudoClassicMode);
    SocketNumberEvnetReceiver& receiver = *socketNumberEvnetReceiver;
    // The receiver's movesLeft is set for an extra turn as well; only the text is left alone then.
    if (d.thisPlayerSeatIndex == receiver.userStartIndex) {
        receiver.userTurnStart.data.movesLeft = d.movesLeft;
        if (!d.userTurnDetails.isExtraTurn && moveText != nullptr)
            moveText->SetText(std::to_string(d.movesLeft));
    }
    // Classic tokens may still be in the yard, while in the other modes the start box is the
    // lowest place a token can have.
    const int lowest = classic ? LudoBoardGeometry::kYard : LudoBoardGeometry::kStartBox;
    for (const auto& player : d.playerInfo) {
        for (LudoNumberPlayerControl* panel : ludoNumberPlayerControl) {
            if (panel == nullptr || panel->playerInfoData.playerSeatIndex != player.seatIndex)
                continue;
            LudoNumbersUserData& seat = panel->ludoNumbersUserData;
            const auto& tokens = classic ? seat.playerCoockieForClassicMode : seat.playerCoockie;
            // The score text is written outside classic mode only.
            if (!classic && seat.scoreText != nullptr)
                seat.scoreText->SetText(std::to_string(player.score));
            for (std::size_t k = 0; k < tokens.size(); ++k) {
                auto* token = tokens[k] != nullptr ? tokens[k]->GetComponent<CoockieMovement>() : nullptr;
                // The answer may list fewer boxes than the seat has tokens; the tokens beyond it
                // are left where they are.
                if (token == nullptr || k >= player.tokenDetails.size())
                    continue;
                const int box = player.tokenDetails[k];
                // Both ends are included, so a token on the home box is placed like any other. One
                // bad value skips its own token and not the rest of the seat.
                if (box < lowest || box > LudoBoardGeometry::kHomeBox) {
                    engine::Log::Warning(kLogName, "Rejoin puts a token of seat " + std::to_string(player.seatIndex) +
                                                       " on box " + std::to_string(box) + ", no box; left where it is");
                    continue;
                }
                // A walk back still running would carry the token off the box it is about to be
                // given.
                token->StopIE_KillMovement();
                // Must be set before TokenMoveOnRejoin, which gets no box as an argument.
                token->myLastBoxIndex = box;
                token->TokenMoveOnRejoin();
                // In classic mode the playerCoockie token with the same position in its list is
                // hidden, so that the seat doesn't show two sets of tokens.
                if (classic && k < seat.playerCoockie.size())
                    Show(seat.playerCoockie[k], false);
            }
        }
    }
}

}  // namespace LudoClassic
