#pragma once
// Taps through the first-time tutorial by itself (`--autoplay`), as a person
// would: it looks at what the page offers and touches it through the
// engine's input, at a place of the control that a touch reaches. In order:
// the page's "let's play" control, a dice waiting for its roll, the token the
// page asks to move, then the next control while it takes taps. Each control
// is seen for kThinkSeconds before the tap, so that a watcher sees the page;
// a tap that changed nothing is tried again after kRetrySeconds.
//
// It reads everything from the tutorial each frame. Main thread only.

#include <optional>
#include <vector>

#include "engine/Component.h"

namespace engine {
class SceneObject;
}

namespace LudoClassic {

class DiceAnimationForFTUEPanel;
class FTUEManager;

class LudoTutorialAutoPlayer : public engine::Component {
public:
    // A finger of its own, apart from the game's autoplay and a real mouse.
    static constexpr int kFingerId = 10;
    static constexpr double kThinkSeconds = 0.8;
    static constexpr double kRetrySeconds = 2.0;

    FTUEManager* ftueManager = nullptr;
    std::vector<DiceAnimationForFTUEPanel*> dice;

    // What a person would touch now, or nothing while the page plays.
    engine::SceneObject* NextControl() const;

protected:
    void OnUpdate() override;

private:
    engine::SceneObject* seen_ = nullptr;
    double seenAt_ = 0.0;
    std::optional<double> tappedAt_;
};

}  // namespace LudoClassic
