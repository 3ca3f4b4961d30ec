#pragma once
// The line of one seat's path, drawn by the tie-breaker presentation from the
// start box to a token's furthest box. Its object is named "1" to "4" after
// the seat panel's corner, clockwise from the local player's.
//
// The tie breaker draws with it (LudoNumberPlayerHome.cpp): `AnimateLine`
// appends one point a box every 0.05 s, then opens the token's away popup;
// `BlinkLine` flashes the line white six times. Both report their end through
// the callback, so that the presentation chains them. Main thread only; a
// line whose object is deactivated stops and never calls back.

#include <functional>
#include <vector>

#include "LUDO/Script/Playing/LudoBoardTypes.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/render/Colors.h"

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

    // Seconds between two points of the line.
    static constexpr double kPointStep = 0.05;
    // One flash of the blink, and how many there are.
    static constexpr double kBlinkStep = 0.2;
    static constexpr int kBlinkCount = 6;

    // Draws the line over the boxes 0 to `endPoint`, then shows the away popup
    // of token `tokenID` with `endPoint` on side `isRight` and calls back. With
    // `endPoint` -1 it calls back at once; a box beyond the path ends the line
    // at the path's last box.
    void AnimateLine(int endPoint, int tokenID, bool isRight, std::function<void()> callBack);
    void BlinkLine(std::function<void()> callBack);
    engine::render::Rgba8 GetLineColor() const;

private:
    engine::Routine LineRoutine(int endPoint, int tokenID, bool isRight, std::function<void()> callBack);
    void AddLinePoint(const engine::SceneObject& box);
    void SetLineColour(engine::Color colour);
};

}  // namespace LudoClassic
