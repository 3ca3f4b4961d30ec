#pragma once
// Plays the dashboard of a tester's run by itself (`--dashboard --autoplay`),
// as a person would: it taps the button of its mode, then play, through the
// engine's input at a place of each control that a touch reaches. The mode
// is the one the run was started with (`--game`, or the launch
// configuration's). Each control is seen for kThinkSeconds before the tap, so
// that a watcher sees the choice; a tap that changed nothing is tried again
// after kRetrySeconds.
//
// It reads the dashboard each frame and does nothing once the panel is gone.
// Main thread only.

#include <optional>
#include <string>

#include "engine/Component.h"

namespace engine {
class SceneObject;
}

namespace LudoClassic {

class DashBoardManager;

class LudoDashboardAutoPlayer : public engine::Component {
public:
    // A finger of its own, apart from the game's autoplay, the tutorial's and a real mouse.
    static constexpr int kFingerId = 11;
    static constexpr double kThinkSeconds = 0.8;
    static constexpr double kRetrySeconds = 2.0;

    DashBoardManager* dashBoardManager = nullptr;
    engine::SceneObject* playButton = nullptr;
    // The mode to choose, as the launch configuration names it.
    std::string gameModeName;

    // What a person would touch now: the mode's button until it is chosen,
    // then play; nothing once the dashboard is gone.
    engine::SceneObject* NextControl() const;

protected:
    void OnUpdate() override;

private:
    bool ModeChosen() const;

    engine::SceneObject* seen_ = nullptr;
    double seenAt_ = 0.0;
    std::optional<double> tappedAt_;
    // The mode's button was tapped: a choice shown from the start is made by a tap too.
    bool modeTapped_ = false;
};

}  // namespace LudoClassic
