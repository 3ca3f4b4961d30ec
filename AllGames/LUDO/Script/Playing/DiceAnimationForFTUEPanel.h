#pragma once
// A tappable dice of the tutorial's DICE pages. It always lands on the face
// the scene gave it (`diceNumber`) and rolls once: after the first tap it
// takes no more. When it has settled it tells the tutorial, which opens the
// page's next move.
//
// Lives on the dice's tile; the dice image's taps travel up to it. Main
// thread only.

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/RoutineHandle.h"

namespace engine {
class SceneObject;
namespace render {
class Picture;
}
namespace ui {
class Image;
}
}  // namespace engine

namespace LudoClassic {

class FTUEManager;

class DiceAnimationForFTUEPanel : public engine::Component {
public:
    using Sprite = std::shared_ptr<engine::render::Picture>;

    static constexpr int kRollFrames = 24;
    static constexpr double kFrameSeconds = 0.03;
    static constexpr double kPopSeconds = 0.1;
    static constexpr double kSettleSeconds = 0.1;

    engine::SceneObject* dice = nullptr;
    int diceNumber = 1;
    std::vector<Sprite> diceAnimtion;  // at least kRollFrames
    std::vector<Sprite> diceList;      // face n at n - 1
    FTUEManager* ftueManager = nullptr;
    engine::SceneObject* arrowFirstStep = nullptr;
    // The logo the dice panel shows while the dice waits.
    engine::SceneObject* logo = nullptr;

    void OnDiceClick();
    bool HasRolled() const { return rolled_; }
    bool IsRolling() const { return IsRoutineRunning(roll_); }
    engine::ui::Image* DiceImage() const;

protected:
    bool OnPointerDown(const engine::PointerEvent& event) override;

private:
    void DiceAnimationStart();
    engine::Routine DiceRoll();
    engine::Routine DicePostion();

    bool rolled_ = false;
    engine::RoutineHandle roll_;
};

}  // namespace LudoClassic
