#pragma once
// The data and widgets of one seat panel: who sits there, and every part of
// the panel and the board that the game switches for that seat. The seating
// code writes the player; the turn, dice, ring and miss code drive the widgets.

#include <string>
#include <vector>

#include "engine/Color.h"

namespace engine {
class SceneObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace LudoClassic {

class LudoNumbersPlayerHome;
class DiceAnimation;

struct LudoNumbersUserData {
    std::string username;
    std::string userId;
    std::string userProfile;
    std::vector<int> tokenPositions;
    int score = 0;
    int highestToken = 0;

    // The seat's four tokens for NUMBER and DICE, and for CLASSIC.
    std::vector<engine::SceneObject*> playerCoockie;
    std::vector<engine::SceneObject*> playerCoockieForClassicMode;
    engine::ui::Text* userNameText = nullptr;
    engine::ui::Image* userImage = nullptr;
    // Shown whenever the seat is not taking its turn.
    engine::SceneObject* quorinLogo = nullptr;
    // Holds the turn timer ring.
    engine::ui::Image* timeImage = nullptr;
    // NUMBER: the turn indicator and the turn's number.
    engine::SceneObject* diceNumber = nullptr;
    engine::ui::Text* diceNumberText = nullptr;
    engine::ui::Image* extraTimerImage = nullptr;
    // The panel's turn animation: the object it plays on.
    engine::SceneObject* animatorOnTurn = nullptr;
    LudoNumbersPlayerHome* ludoNumbersPlayerHome = nullptr;
    // DICE and CLASSIC: the turn indicator.
    engine::SceneObject* dice = nullptr;
    // Ring images hidden at turn changes (the tokens' selection rings).
    std::vector<engine::ui::Image*> ring;
    std::vector<engine::ui::Image*> ringForClassicMode;
    engine::Color color;
    engine::ui::Text* scoreText = nullptr;
    engine::SceneObject* scoreBox = nullptr;
    // Missed-turn marks, the info button and the three missed-turn boxes.
    std::vector<engine::SceneObject*> lives;
    engine::SceneObject* infoBtn = nullptr;
    engine::SceneObject* fristBox = nullptr;
    engine::SceneObject* secondBox = nullptr;
    engine::SceneObject* thirdBox = nullptr;
    std::vector<engine::SceneObject*> boxList;
    // Shown when the player has left the table.
    engine::SceneObject* leaveTableImage = nullptr;
    // Where the seating code puts the tokens: the start box's token container
    // (NUMBER, DICE) and the yard (CLASSIC).
    engine::SceneObject* tokenParent = nullptr;
    engine::SceneObject* tokenParentForClassicMode = nullptr;
    DiceAnimation* diceAnimation = nullptr;
    engine::SceneObject* turnProfileBlink = nullptr;
    engine::SceneObject* turnTimeShowArrow = nullptr;
    // The arrow's animation: the object it plays on.
    engine::SceneObject* arrowAnimationOnTurnTime = nullptr;
    engine::SceneObject* smallRoundImage = nullptr;
    engine::SceneObject* numberView = nullptr;
};

}  // namespace LudoClassic
