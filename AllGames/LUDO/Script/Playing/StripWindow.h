#pragma once
// The window of the number strip: the engine draws no clipping, so the cards
// that have slid out of the window (used numbers on the left, later numbers
// on the right) are hidden, and the ones inside it shown. It sits on the
// sliding view port and looks at the cards each frame, as the slide moves
// them.
//
// Main thread only.

#include "engine/Component.h"

namespace engine {
class SceneObject;
}

namespace LudoClassic {

class StripWindow : public engine::Component {
public:
    // The cards' container, under the view port; its origin is the window's first place.
    engine::SceneObject* cards = nullptr;
    int shownCards = 6;
    float cardStep = 115.0f;

    // Whether a card at `x` (from the window's first place) is inside the window.
    bool Inside(float x) const;

protected:
    void OnUpdate() override;
};

}  // namespace LudoClassic
