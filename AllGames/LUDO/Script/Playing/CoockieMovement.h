#pragma once
// A token: the object the player taps, that walks its colour's path box by
// box. Its first child is the selection ring that lights it up when it may
// move; it draws on a canvas of its own so that the box arrangement can put
// it in front of or behind the tokens beside it.
//
// Taps (pointer down on the token's image, which accepts touches only while
// the turn code lets it): only the local player's own tokens answer. In
// CLASSIC and on the local player's turn a tap asks the server to move the
// token (MOVE_TOKEN); on another player's turn it asks for the token's score
// (SCORE_CHECK), except on the start box and at home, where there is nothing
// to show. The client never checks whether the move is legal: the turn code
// lights only the tokens that may move, and the server decides.
//
// For anything that plays the seat through the screen (autoplay, tests):
// IsLit() says the turn lit this token, IsTappable() that a touch would reach
// it now, TapPoint() where on the canvas to touch it.
//
// Walks: one routine per token (CoockieMove), one for the walk back after a
// capture (KillMove); StopMovement and StopIE_KillMovement stop them with
// their hops, and TokenMoveOnRejoin puts the token straight on its box, so
// that a rejoin or a pause never leaves a half-walked token behind.

#include <string>
#include <vector>

#include "LUDO/Script/ModelCLass/TokenMove.h"
#include "LUDO/Script/ModelCLass/UserTimeStart.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/RoutineHandle.h"
#include "engine/Vec2.h"

namespace engine {
class SceneObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace LudoClassic {

struct ScoreViewRes;
class LudoNumbersPlayerHome;
class LudoNumberGsNew;
class LudoNumbersAcknowledgementHandler;
class SocketNumberEvnetReceiver;
class GameManager;

class CoockieMovement : public engine::Component {
public:
    SocketNumberEvnetReceiver* socketNumberEvnetReceiver = nullptr;
    LudoNumbersPlayerHome* ludoNumbersPlayerHome = nullptr;
    LudoNumberGsNew* ludoNumberGsNew = nullptr;
    LudoNumbersAcknowledgementHandler* ludoNumbersAcknowledgementHandler = nullptr;
    UserTimeStart userTimeStart;
    float jumpPower = 0.0f;
    int jumpnumber = 1;
    float moveTime = 0.0f;
    float movedelay = 0.0f;
    std::vector<engine::SceneObject*> playerCoockie;
    GameManager* gameManager = nullptr;
    int myLastBoxIndex = 0;
    int tokenIndex = 0;
    int cookieStaticIndex = 0;
    engine::Color myColor;
    // The home particle's colour by speed: from `colorOverSpeed[0]` to `[1]`.
    engine::Color colorOverSpeed[2];
    engine::SceneObject* tokenAwayBGRight = nullptr;
    engine::ui::Text* tokenAwayTextRight = nullptr;
    engine::ui::Text* tokenAwayText = nullptr;
    engine::SceneObject* tokenAwayBG = nullptr;
    bool isPopupShown = false;
    // The yard spot of this token (CLASSIC).
    engine::SceneObject* tokenParent = nullptr;
    bool isRightPopup = false;
    // The variant is CLASSIC (set when the scene is built).
    bool isClassicMode = false;
    engine::RoutineHandle moveRoutine;
    engine::RoutineHandle IE_KillMovement;

    // Re-arranges the tokens on every box of this token's path.
    void CoockieManage();
    // Walks the token `movementValue` boxes along its path, one hop a box,
    // then lets the controller settle the capture of the move that started it
    // (the receiver's last MOVE_TOKEN at this call). A walk, or a walk back,
    // still running is first finished at once: the token is put on the box it
    // was walking to and that move is settled, so that a quick second move
    // never leaves the token short of where the server has it.
    void CoockieMove(int movementValue, const UserTimeStart& currentTurnData);
    // Stops a running walk and its hops.
    void StopMovement();
    // After a capture: hops back over every box to the start box, or in
    // CLASSIC into the yard. A walk-back still running stops first. A hidden
    // token (the board cleared for the result) cannot hop: it goes back at once.
    void KillMove();
    // A walk or walk back still going ends at once: the token stands where it
    // was going, and the walk's move is settled (its capture included).
    void FinishMoving();
    void StopIE_KillMovement();
    // Puts the token straight onto `myLastBoxIndex` (the yard at -1 in
    // CLASSIC) with one hop, as a rejoin restores the board.
    void TokenMoveOnRejoin();
    // After a move: every seat's selection rings off; a token at home takes no
    // more taps; the local player's tooltips hide on their own turn.
    void CoockieRing();
    // Fades `image` out over the trail's fade time.
    void DoFade(engine::ui::Image& image);

    // Taps.
    void MoveToken();
    void TokenScoreView();
    void AcknowledgementTokenMove(const std::string& data);
    // The score reply: opens the away popup with the token's value, or closes
    // the one that shows.
    void ScoreView(const ScoreViewRes& scoreViewRes);
    void ShowAwayPopup(int awayPoint, bool isRight);
    void HideAwayPopup(bool isRight);
    // Whether the score reply `value` opens on the right for a seat whose home
    // line is named `homeName` ("1" to "4").
    static bool OpensOnTheRight(const std::string& homeName, int value);

    // The selection ring, shown while the token may move.
    engine::SceneObject& Highlight() const;
    // The turn lit this token: its selection ring shows.
    bool IsLit() const;
    // A touch would reach this token now: it shows and its image takes touches.
    bool IsTappable() const;
    void SetTappable(bool tappable);
    // The token's middle in canvas units (where touches land), for a touch on it.
    engine::Vec2 TapPoint() const;
    bool IsWalking() const;
    bool IsWalkingBack() const;

protected:
    bool OnPointerDown(const engine::PointerEvent& event) override;

private:
    bool IsMyTurn() const;
    void Send(const std::string& text, const std::string& eventName);
    // The end of a walk: safe box, home, and the CLASSIC safe-zone check.
    void Arrived();

    // The walk under way: where it ends, and the turn and move that started it.
    int walkTarget_ = 0;
    UserTimeStart walkTurn_;
    LudoClassic::TokenMove walkMove_;
    engine::Routine WalkRoutine(int movementValue);
    // An interrupted walk: onto the box it was walking to at once, then settled.
    void FinishWalk();
    // An interrupted walk back: onto the start box (or the yard) at once.
    void FinishWalkBack();
    // Into the token container of box `index` of the path, standing there.
    void PutOnBox(int index);
    void SettleWalk();
    engine::Routine WalkBackRoutine();
    // One box further: into the box's token container, a hop onto it, the trail behind.
    void StepOnto(engine::SceneObject& box);
};

}  // namespace LudoClassic
