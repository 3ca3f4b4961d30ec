// The controller's moves: a pushed MOVE_TOKEN walks the turn seat's token
// along its own path and writes everybody's score as the server sends it; the
// end of the walk settles the capture it reported (the victim walks back, the
// capture burst and sound, +5 for the local player's capture) and the NUMBER
// counter; a SCORE_CHECK reply opens the token's away popup.

#include <string>

#include "BoardGeometry/LudoBoardGeometry.h"
#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Managers/SoundManager.h"
#include "LUDO/Script/Playing/CoockieMovement.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/LudoNumbersBoxProperty.h"
#include "LUDO/Script/Playing/LudoNumbersPlayerHome.h"
#include "LUDO/Script/Socket/SocketConnection.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "Scripts/SerializeClass/LudoVariant.h"
#include "Scripts/SerializeClass/SDKConfiguration.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Tweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/Text.h"

namespace LudoClassic {

namespace {

constexpr std::string_view kLogName = "LudoNumberGsNew";
// The throw that brings a token out of the yard; TokenMove compares with it.
constexpr int kSix = 6;
// A label's pulse: grow to full, hold, shrink away.
constexpr double kPulseGrow = 0.5;
// Used as the delay of the shrink, so a whole pulse lasts 0.5 + 0.5 + 0.2 = 1.2 seconds.
constexpr double kPulseHold = 0.5;
constexpr double kPulseShrink = 0.2;

// False while there is no configuration, in which case ModeTokens hands out the playerCoockie
// list.
bool IsClassicMode() {
    const MGPSDK::SDKConfig* config = SocketConnection::Config();
    return config != nullptr && config->data.lobbyData.gameModeName == MGPSDK::kLudoClassicMode;
}

bool IsNumberMode() {
    const MGPSDK::SDKConfig* config = SocketConnection::Config();
    return config != nullptr && config->data.lobbyData.gameModeName == MGPSDK::kLudoNumberMode;
}

// Returns a reference into the panel, not a copy, so it must not be kept longer than the panel
// lives.
const std::vector<engine::SceneObject*>& ModeTokens(const LudoNumberPlayerControl& panel) {
    return IsClassicMode() ? panel.ludoNumbersUserData.playerCoockieForClassicMode
                           : panel.ludoNumbersUserData.playerCoockie;
}

// Matches on cookieStaticIndex, the index the server names, and not on the position in the list.
// Null means that the seat has no such token, which callers have to expect.
CoockieMovement* FindToken(const LudoNumberPlayerControl& panel, int cookieStaticIndex) {
    for (engine::SceneObject* object : ModeTokens(panel)) {
        auto* token = object != nullptr ? object->GetComponent<CoockieMovement>() : nullptr;
        if (token != nullptr && token->cookieStaticIndex == cookieStaticIndex)
            return token;
    }
    return nullptr;
}

// Entries that are null or have no CoockieMovement are skipped.
void SetTappable(const std::vector<engine::SceneObject*>& tokens, bool tappable) {
    for (engine::SceneObject* object : tokens) {
        if (auto* token = object != nullptr ? object->GetComponent<CoockieMovement>() : nullptr)
            token->SetTappable(tappable);
    }
}

// Grows the label from whatever scale it has, so a first pulse depends on the scale set in the
// scene, while later ones start from the zero the shrink leaves. The callback holds references, so
// both the label and the tweens must outlive the growing. The label stays active at zero scale.
void Pulse(engine::Tweens& tweens, engine::SceneObject& label) {
    label.SetActive(true);
    tweens.Scale(label, {1.0f, 1.0f, 1.0f}, kPulseGrow).OnComplete([&tweens, &label] {
        tweens.Scale(label, {0.0f, 0.0f, 1.0f}, kPulseShrink).SetDelay(kPulseHold);
    });
}

}  // namespace

// Switches off taps on playerCoockie lists while a token walks. On the local player's own move
// that means all seats; on another's move the local player's tokens are left as they are.
void LudoNumberGsNew::TokenRaycastMakeDisableDuringTokenMove(bool isMyTurn) {
    for (LudoNumberPlayerControl* panel : ludoNumberPlayerControl) {
        if (panel == nullptr)
            continue;
        const auto& tokens = panel->ludoNumbersUserData.playerCoockie;
        // The first token's home decides for the whole list. The tests run from left to right,
        // each guarding the next, and an empty list or a missing home counts as not mine, so its
        // taps go off.
        const bool mine = !tokens.empty() && tokens.front() != nullptr &&
                          tokens.front()->GetComponent<CoockieMovement>() != nullptr &&
                          tokens.front()->GetComponent<CoockieMovement>()->ludoNumbersPlayerHome != nullptr &&
                          tokens.front()->GetComponent<CoockieMovement>()->ludoNumbersPlayerHome->isMyPlayer;
        // The local player's own move: nothing takes taps while it plays. Another's:
        // the local player's tokens keep their score view.
        if (isMyTurn || !mine)
            SetTappable(tokens, false);
    }
}

// Starts the walk for the move the receiver has stored. Seat, token and step count are read from
// there and not from the argument, which is handed on to the walk, so the receiver must be up to
// date before the call.
void LudoNumberGsNew::TokenMove(const UserTimeStart& currentTurnData) {
    if (socketNumberEvnetReceiver == nullptr)
        return;
    const auto& move = socketNumberEvnetReceiver->moveToken.data;
    const int mover = socketNumberEvnetReceiver->userStartIndex;
    Note("TokenMove seat " + std::to_string(mover) + " token " + std::to_string(move.tokenMove) + " by " +
         std::to_string(move.movementValue));
    const bool classic = IsClassicMode();
    if (!classic)
        TokenRaycastMakeDisableDuringTokenMove(IsMySeat(mover));
    bool moved = false;
    for (LudoNumberPlayerControl* panel : ludoNumberPlayerControl) {
        if (panel == nullptr)
            continue;
        // In classic mode every seat loses its taps, the local player's included, whoever moves.
        if (classic)
            SetTappable(panel->ludoNumbersUserData.playerCoockieForClassicMode, false);
        const int seatIndex = panel->playerInfoData.playerSeatIndex;
        // Empty panels carry seat -1, so a mover of -1 must not match them.
        if (seatIndex == mover && seatIndex != -1) {
            if (CoockieMovement* token = FindToken(*panel, move.tokenMove)) {
                token->CoockieManage();
                // Leaving the yard uses up the whole throw: a 6 from the yard walks 1 step, onto
                // the first box, while a 6 on the board walks 6. Any other throw is passed on
                // unchanged.
                const bool entersBoard =
                    move.movementValue == kSix && token->myLastBoxIndex == LudoBoardGeometry::kYard;
                token->CoockieMove(entersBoard ? 1 : move.movementValue, currentTurnData);
                moved = true;
                if (socketNumberEvnetReceiver->coockieMovement != nullptr)
                    socketNumberEvnetReceiver->coockieMovement->CoockieRing();
            }
        }
        // Runs for every panel, not just the mover's, because a move can change several scores.
        // The server's values are totals and replace the text; nothing is added up here.
        for (const UpdatedScore& score : move.updatedScore) {
            if (score.seatIndex == seatIndex && seatIndex != -1 && panel->ludoNumbersUserData.scoreText != nullptr)
                panel->ludoNumbersUserData.scoreText->SetText(std::to_string(score.score));
        }
    }
    // Scores have been written by now even if no token was found, so the log is the one trace of a
    // walk that didn't start.
    if (!moved)
        engine::Log::Warning(kLogName, "MOVE_TOKEN names no token of seat " + std::to_string(mover));
}

// Settles the move the receiver holds at the moment. The default move stands in when there is no
// receiver; as a named local it lives until the call returns, so the reference passed on stays
// valid.
void LudoNumberGsNew::CoockieKill(bool isMyPlayerTokenMove, const UserTimeStart& currentTurnData) {
    const LudoClassic::TokenMove none;
    CoockieKill(isMyPlayerTokenMove, currentTurnData,
                socketNumberEvnetReceiver != nullptr ? socketNumberEvnetReceiver->moveToken : none);
}

// Settles the end of a walk, with or without a capture. The NUMBER counter and the token states
// are handled first for any move; what follows the isCapturedToken test is for captures.
void LudoNumberGsNew::CoockieKill(bool isMyPlayerTokenMove, const UserTimeStart& currentTurnData,
                                  const LudoClassic::TokenMove& move) {
    // Only the local player's regular turn spends a number. With movesLeft at 5 the counter goes
    // to 4; an extra turn leaves it alone.
    if (IsNumberMode() && IsMySeat(currentTurnData.data.startTurnSeatIndex) && !currentTurnData.data.isExtraTurn) {
        if (ludoNumberUiManager != nullptr)
            ludoNumberUiManager->NumberAnimation(currentTurnData);
        moveNumber = currentTurnData.data.movesLeft - 1;
        if (moveText != nullptr)
            moveText->SetText(std::to_string(moveNumber));
    }
    for (LudoNumberPlayerControl* panel : ludoNumberPlayerControl) {
        if (panel == nullptr)
            continue;
        for (engine::SceneObject* object : panel->ludoNumbersUserData.playerCoockie) {
            if (auto* token = object != nullptr ? object->GetComponent<CoockieMovement>() : nullptr)
                token->CoockieManage();
        }
    }
    // A move without a capture ends here, with the counter and the tokens already settled.
    if (!move.data.isCapturedToken)
        return;
    LudoNumberPlayerControl* victimSeat = ReturnPlayerFromSeatIndex(move.data.capturedSeatIndex);
    // Seat and token are the ones the server names; the board isn't searched for a token standing
    // on the same box.
    CoockieMovement* victim = victimSeat != nullptr ? FindToken(*victimSeat, move.data.capturedTokenIndex) : nullptr;
    if (victim == nullptr) {
        engine::Log::Warning(kLogName,
                             "The capture names no token of seat " + std::to_string(move.data.capturedSeatIndex));
        return;
    }
    // The burst plays on the box the victim stood on, before it starts back.
    engine::SceneObject* captureBox = nullptr;
    // The index is checked against the path before it is used. If it lies outside, the burst is
    // left out, but the victim still walks back and the sound still plays.
    if (victim->ludoNumbersPlayerHome != nullptr && victim->myLastBoxIndex >= 0 &&
        victim->myLastBoxIndex < static_cast<int>(victim->ludoNumbersPlayerHome->way_Point.size()))
        captureBox = victim->ludoNumbersPlayerHome->way_Point[static_cast<std::size_t>(victim->myLastBoxIndex)];
    victim->KillMove();
    if (killPratical != nullptr && captureBox != nullptr) {
        const engine::Vec3 at = captureBox->GetComponent<LudoNumbersBoxProperty>()->EffectAnchor().WorldPosition();
        // The effect's object has to be active before Play is called on it.
        killPratical->Object().SetActive(true);
        killPratical->Object().transform.localPosition = {at.x, at.y, 0.0f};
        killPratical->Play();
    }
    if (SoundManager* sound = SoundManager::instance) {
        // Cuts off what the source is still playing, so the capture sound doesn't have to compete
        // with it.
        if (sound->soundAudioSource != nullptr)
            sound->soundAudioSource->Stop();
        sound->TokenKill(sound->killAudio);
    }
    // All tokens of the victim's seat go back to full size, not just the captured one.
    for (engine::SceneObject* object : ModeTokens(*victimSeat)) {
        if (object != nullptr)
            object->transform.localScale = {1.0f, 1.0f, 1.0f};
    }
    // Classic mode has no +5 label, and a capture by another player doesn't raise it either.
    if (!IsClassicMode() && isMyPlayerTokenMove)
        Plus5PointLableShow();
}

// Opens the popup on the token named by the receiver's stored reply, looked up by
// cookieStaticIndex. If the panel has no such token, nothing opens.
void LudoNumberGsNew::ScoreCheck() {
    if (socketNumberEvnetReceiver == nullptr)
        return;
    const auto& reply = socketNumberEvnetReceiver->scoreViewRes;
    LudoNumberPlayerControl* panel = ReturnPlayerFromSeatIndex(reply.data.seatIndex);
    // A reply may name a seat that isn't on the board; it is logged and dropped.
    if (panel == nullptr) {
        engine::Log::Warning(kLogName,
                             "SCORE_CHECK for seat " + std::to_string(reply.data.seatIndex) + ", which no panel shows");
        return;
    }
    for (engine::SceneObject* object : panel->ludoNumbersUserData.playerCoockie) {
        auto* token = object != nullptr ? object->GetComponent<CoockieMovement>() : nullptr;
        if (token != nullptr && token->cookieStaticIndex == reply.data.tokenIndex)
            token->ScoreView(reply);
    }
}

void LudoNumberGsNew::Plus5PointLableShow() {
    if (plusPoint == nullptr)
        return;
    // Ends an earlier pulse first, so that its shrink can't cut into the new one when two captures
    // follow closely.
    GetRuntime().GetTweens().KillTweensOf(*plusPoint);
    Pulse(GetRuntime().GetTweens(), *plusPoint);
}

void LudoNumberGsNew::Point56LableShow() {
    if (pointPanel != nullptr)
        Pulse(GetRuntime().GetTweens(), *pointPanel);
}

// Passes the data to Note and changes nothing on the board; the walk itself is started by
// TokenMove.
void LudoNumberGsNew::AcknowledgementTokenMove(const std::string& data) { Note("AcknowledgementTokenMove " + data); }

}  // namespace LudoClassic
