#pragma once
// One seat panel around the board. Slot 0 is the local player's, at the
// bottom left; slots 1 to 3 follow clockwise and show the seats after it.

#include "LUDO/Script/ModelCLass/JoinTableResponce.h"
#include "LUDO/Script/Playing/LudoNumbersUserData.h"
#include "engine/Component.h"

namespace engine {
class SceneObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace LudoClassic {

class LudoNumberPlayerHome;
class LudoNumberTostMessage;
class LudoNumberUiManager;
class CoockieMovement;

class LudoNumberPlayerControl : public engine::Component {
public:
    LudoNumberPlayerControl() { playerInfoData.playerSeatIndex = -1; }

    // Who sits here; seat -1 while the panel is empty.
    PlayerInfoData playerInfoData;
    LudoNumbersUserData ludoNumbersUserData;
    LudoNumberTostMessage* ludoNumberTostMessage = nullptr;
    LudoNumberUiManager* ludoNumberUiManager = nullptr;
    engine::ui::Image* playerProfile = nullptr;
    LudoNumberPlayerHome* PlayerHome = nullptr;
    std::vector<CoockieMovement*> coockieMovementList;
    // Where the emoji this seat sends are shown.
    engine::SceneObject* emojiTransform = nullptr;
    bool isMyPlayer = false;
    engine::SceneObject* MoverBG = nullptr;
    engine::ui::Text* userName = nullptr;
    engine::ui::Text* moveText = nullptr;
    int SeatIndex = 0;

    // Shows the seat's name and picture and the mover background.
    void SetMoveIndex();
};

}  // namespace LudoClassic
