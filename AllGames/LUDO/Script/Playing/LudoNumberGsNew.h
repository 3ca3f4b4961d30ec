#pragma once
// The Ludo game-state controller: the receiver and the rejoin path call it for
// every step of the match that the server reports. The scene builder sets its
// links. Its handlers of the turns, moves, misses, results, popups and emoji
// are entry points that note the step in the log; the play code of the later
// layers of the game grows behind them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "LUDO/Script/ModelCLass/ExtraTime.h"
#include "LUDO/Script/ModelCLass/LeaveTableEvent.h"
#include "LUDO/Script/ModelCLass/LudoNumberEmojiDataClass.h"
#include "LUDO/Script/ModelCLass/PopUp.h"
#include "LUDO/Script/ModelCLass/SignUpResponceClass.h"
#include "LUDO/Script/ModelCLass/TokenMove.h"
#include "LUDO/Script/ModelCLass/TurnMiss.h"
#include "LUDO/Script/ModelCLass/UserTimeStart.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/RoutineHandle.h"

namespace engine {
class SceneObject;
namespace ui {
class Button;
class Image;
class ParticleEffect;
class Text;
}  // namespace ui
}  // namespace engine

namespace LudoClassic {

class LudoNumberPlayerControl;
class LudoNumbersAcknowledgementHandler;
class SocketNumberEvnetReceiver;
class LudoNumberTostMessage;
class LudoNumberServerPopups;
class EmojiAnimate;
class LudoNumberUiManager;
class HeartBeatManager;
class SocketConnection;
class UserTimer;
class LudoNumberWinnerData;
struct BattleFinishData;

class LudoNumberGsNew : public engine::Component {
public:
    static constexpr int kBoardSlots = 4;

    LudoNumbersAcknowledgementHandler* ludoNumbersAcknowledgementHandler = nullptr;
    SocketNumberEvnetReceiver* socketNumberEvnetReceiver = nullptr;
    LudoNumberTostMessage* ludoNumberTostMessage = nullptr;
    // Shows the server's toasts, popups and alerts.
    LudoNumberServerPopups* ludoNumberServerPopups = nullptr;
    // Plays the emoji the server sends.
    EmojiAnimate* emojiAnimate = nullptr;
    LudoNumberUiManager* ludoNumberUiManager = nullptr;
    HeartBeatManager* heartBeatManager = nullptr;
    SocketConnection* socketConnection = nullptr;
    HeartBeatManager* heartBeat = nullptr;
    std::vector<LudoNumberPlayerControl*> playerList;
    std::vector<engine::SceneObject*> tokenToolTipsImageList;
    std::vector<engine::SceneObject*> tokenToolTipsImageListForClassicMode;
    std::array<UserTimer*, kBoardSlots> userTimer{};
    std::array<LudoNumberPlayerControl*, kBoardSlots> ludoNumberPlayerControl{};

    engine::SceneObject* winPanel = nullptr;
    engine::SceneObject* board = nullptr;
    engine::SceneObject* turnSkipped = nullptr;
    engine::SceneObject* timeOverLastTurnAlert = nullptr;
    engine::SceneObject* extraMove = nullptr;
    engine::SceneObject* pointPanel = nullptr;
    engine::SceneObject* lastMove = nullptr;
    engine::SceneObject* waitPanel = nullptr;
    engine::SceneObject* alertPanel = nullptr;
    engine::SceneObject* logoImage = nullptr;
    engine::SceneObject* networkIndicator = nullptr;
    engine::SceneObject* tieBreakerBgNumberMode = nullptr;
    engine::SceneObject* plusPoint = nullptr;
    engine::SceneObject* firstSix = nullptr;
    engine::SceneObject* secondSix = nullptr;
    engine::SceneObject* lastSix = nullptr;
    int moveNumber = 0;
    float configTime = 0.0f;
    engine::ui::Text* moveText = nullptr;
    engine::ui::Text* timerText = nullptr;
    engine::ui::Button* settingBtn = nullptr;
    engine::ui::ParticleEffect* killPratical = nullptr;
    engine::ui::ParticleEffect* homePartical = nullptr;
    engine::ui::ParticleEffect* winningPartical = nullptr;
    engine::ui::Image* emojiBtn = nullptr;
    // The last extra time the server granted.
    ExtraTime extraTime;
    // Where the tokens of a seat that left, or that nobody took, go out of
    // sight: `tokenKill` for a player leaving, `TokenKill` for the empty seats
    // of a rejoined table (the scene gives both one hidden container).
    engine::SceneObject* tokenKill = nullptr;
    engine::SceneObject* TokenKill = nullptr;

    // Match start and clocks (LudoNumberGsNewTurns.cpp). The match clock
    // ticks once a second, first 0.1 s after it starts, subtracting before it
    // shows: started at 125 s it shows 02:04 at once, and 00:00 when it stops.
    void GameTimerStart(const std::string& data);
    void MainTimer(double configMainTime);
    void CancleMainTimer();
    void GameMainTimer();
    // "mm:ss" for `seconds` (at least two digits each); empty below zero.
    static std::string ClockText(float seconds);
    // Turns (LudoNumberGsNewTurns.cpp): every turn start rebuilds the turn
    // picture of every seat; on the local player's turn the tokens that may
    // move are lit (their ring shows) and take taps. On another's turn only the
    // local player's own tokens take taps (the score view; CLASSIC: none).
    void UserTurnStart(const UserTimeStart& userTurnStart);
    // The end of a roll: lights the tokens the rolled value lets move.
    void DiceAnimationStart(int diceValue, int startTurnSeatIndex);
    // Counts the turns begun: each turn start, each rejoined turn and the end
    // of the match begin a new one. What a turn started and that ends later
    // (a roll's hand-over) compares it, so that it never acts in a turn that
    // has passed (an accelerated server starts the next turn mid-animation).
    std::int64_t TurnsStarted() const { return turnsStarted_; }
    // NUMBER: lights the tokens of `panel` that `number` boxes keep within
    // home, and makes only those take taps. The rejoin path uses it too.
    void LightNumberTokens(LudoNumberPlayerControl& panel, int number);
    // The number a NUMBER turn plays for the local player: entry 24 - movesLeft
    // of the dealt list; nothing when movesLeft is outside 1 to 24.
    std::optional<int> NumberToPlay(int movesLeft) const;
    // Labels.
    void OffSixNumberShow();
    void ExtraMoveLableShow();
    void TurnSKippedLableShow(bool isShow);
    void TimeOverLastTurnAlertLableShow(bool isShow);
    // Moves, captures and scores (LudoNumberGsNewMoves.cpp).
    void TokenMove(const UserTimeStart& currentTurnData);
    void TokenRaycastMakeDisableDuringTokenMove(bool isMyTurn);
    // The end of a walk: the number counter, the boxes, and the capture that
    // the receiver's last move reports.
    void CoockieKill(bool isMyPlayer, const UserTimeStart& currentTurnData);
    // The same for the move `move` that the walk played, so that a second move
    // arriving during a walk never settles the first one's capture.
    void CoockieKill(bool isMyPlayer, const UserTimeStart& currentTurnData, const LudoClassic::TokenMove& move);
    void ScoreCheck();
    // Misses, extra time and players leaving (LudoNumberGsNewMisses.cpp).
    void Plus5PointLableShow();
    void Point56LableShow();
    void AcknowledgementTokenMove(const std::string& data);
    // Misses, extra time and players leaving.
    void TurnMiss(const LudoClassic::TurnMiss& turnMiss, const UserTimeStart& currentTurnData);
    void TurnMissCommon(int lives);
    void TurnMissReJoin(const SignUpResponce& signUpResponce);
    void ExtraTimer(const std::string& stringResponce);
    void ExtraTimerReJoin(const SignUpResponce& signUpResponce);
    void LeaveTable(const LeaveTableEvent& leaveTableEvent);
    // A seat nobody plays any more: the panel hidden, its tokens under
    // `tokenPlace` and hidden, the left mark shown in its place.
    void ClearSeat(LudoNumberPlayerControl& panel, engine::SceneObject* tokenPlace);
    // The turn and the tokens of a rejoined table (LudoNumberGsNewRejoin.cpp).
    void UserTurnStartReJoin(const SignUpResponce& signUpResponce);
    void MoveTokenRejoin(const SignUpResponce& signUpResponce);
    // The end of the match (LudoNumberGsNewBattle.cpp): the board clears,
    // and 1 s later the result board opens with the local player's sound. A
    // walk of the last move goes on while the board clears; one still going
    // when the result board opens ends at once on its box.
    static constexpr double kResultBoardDelay = 1.0;
    // The tie breaker's banners: in, stay, out.
    static constexpr double kBannerIn = 0.75;
    static constexpr double kBannerStay = 4.0;
    static constexpr double kExtraScoreOut = 0.3;
    static constexpr double kTokenHomeOut = 0.75;
    LudoNumberWinnerData* ludoNumberWinnerData = nullptr;
    engine::SceneObject* extraScore = nullptr;
    engine::ui::Text* extraScoreText = nullptr;
    engine::SceneObject* tokenHome = nullptr;
    // The local user's id, copied from the sign-up answer when the board opens.
    std::string userId;
    engine::RoutineHandle battleFinishRoutine;
    void Battle();
    engine::Routine BattleFinish();
    void BattleFinishBorad();
    // For a rejoin that finds the match over: the board clears and the result
    // board opens at once with `result`, as BATTLE_FINISH would open it.
    void ShowResultBoard(const BattleFinishData& result);
    void ClickOnRematch();
    void ShowExtraScoreAnim(const std::string& userName);
    void ShowTokenHomeAnim();
    // Server popups and emoji.
    void Alert();
    void ShowPopUp(const PopUp& popUp);
    void EmojiSet(const LudoNumberEmojiDataClass::EmojiResponse& emojiResponse);

    // The one seat panel of `playerList` that shows `seatIndex`; null when none
    // or several do.
    LudoNumberPlayerControl* ReturnPlayerFromSeatIndex(int seatIndex) const;

private:
    void Note(const std::string& step) const;
    // Every ring reset; the ring of `turnSeat` restarted red from `remaining` of `total` seconds.
    void ExtraTimeRing(int turnSeat, double remaining, double total);
    engine::Routine InfoPanelTime();
    void TurnStartPrologue();
    void NumberTurnStart(const UserTimeStart& userTurnStart);
    void DiceTurnStart(const UserTimeStart& userTurnStart);
    void ShowSixLabels();
    void LightDiceTokens(LudoNumberPlayerControl& panel, int diceValue);
    bool IsMySeat(int seatIndex) const;
    int LocalSeat() const;

    engine::RoutineHandle infoPanelRoutine_;
    std::int64_t turnsStarted_ = 0;
    void ClearBoardForResult();
    // The walks of the match's last moves end at once where they were going; then every token goes.
    void SettleWalksForResult();
    void OpenResultBoard(const BattleFinishData& result);
};

}  // namespace LudoClassic
