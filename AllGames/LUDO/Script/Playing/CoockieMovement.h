#pragma once
// A token: the object the player taps, that walks its colour's path box by
// box. Its first child is the selection ring that lights it up when it may
// move; it draws on a canvas of its own so that the box arrangement can put
// it in front of or behind the tokens beside it.

#include <vector>

#include "LUDO/Script/ModelCLass/UserTimeStart.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/RoutineHandle.h"

namespace engine {
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace LudoClassic {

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
    // then lets the controller settle captures. A walk still running stops first.
    void CoockieMove(int movementValue, const UserTimeStart& currentTurnData);
    // Stops a running walk and its hops.
    void StopMovement();
    // After a capture: hops back over every box to the start box, or in
    // CLASSIC into the yard. A walk-back still running stops first.
    void KillMove();
    void StopIE_KillMovement();
    // Puts the token straight onto `myLastBoxIndex` (the yard at -1 in
    // CLASSIC) with one hop, as a rejoin restores the board.
    void TokenMoveOnRejoin();

    // The selection ring, shown while the token may move.
    engine::SceneObject& Highlight() const;

private:
    engine::Routine WalkRoutine(int movementValue, UserTimeStart currentTurnData);
    engine::Routine WalkBackRoutine();
    // One box further: into the box's token container, a hop onto it, the trail behind.
    void StepOnto(engine::SceneObject& box);
};

}  // namespace LudoClassic
