#pragma once
// The line of one seat's path, drawn by the tie-breaker presentation from the
// start box to a token's furthest box. Its object is named "1" to "4" after
// the seat panel's corner, clockwise from the local player's.

#include <vector>

#include "LUDO/Script/Playing/LudoBoardTypes.h"
#include "engine/Component.h"

namespace engine {
class SceneObject;
namespace ui {
class LineRenderer;
}
}  // namespace engine

namespace LudoClassic {

class CoockieMovement;
class LudoNumberToken;
class SocketNumberEvnetReceiver;

class LudoNumberPlayerHome : public engine::Component {
public:
    int playerIndex = 0;
    int CanvasOrder = 0;
    // The older layering (LudoNumberToken.cpp): the tokens of this box drawn
    // from CanvasOrder up, those of `token`'s colour in their list's order.
    std::vector<LudoNumberToken*> tokensOnthisBox;
    void SetLayer(LudoNumberToken& token);
    engine::ui::LineRenderer* line = nullptr;
    COLOR color = COLOR::red;
    // One point per box of the seat's path.
    std::vector<engine::SceneObject*> linePoints;
    std::vector<CoockieMovement*> AllTokensForThisHome;
    std::vector<CoockieMovement*> AllTokensForThisHomeForClassicMode;
    SocketNumberEvnetReceiver* socketNumberEvnetReceiver = nullptr;
};

}  // namespace LudoClassic
