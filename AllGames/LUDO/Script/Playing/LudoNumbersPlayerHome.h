#pragma once
// The path of one colour: its 57 boxes in walking order, from the start box
// (entry 0) to home (entry 56). Boxes shared with other colours are the same
// objects as in their paths.

#include <vector>

#include "LUDO/Script/Playing/LudoBoardTypes.h"
#include "engine/Component.h"

namespace engine {
class SceneObject;
}

namespace LudoClassic {

class LudoNumbersPlayerHome : public engine::Component {
public:
    int playerIndex = 0;
    // Every entry carries a LudoNumbersBoxProperty.
    std::vector<engine::SceneObject*> way_Point;
    COLOR color = COLOR::red;
    bool isMyPlayer = false;
};

}  // namespace LudoClassic
