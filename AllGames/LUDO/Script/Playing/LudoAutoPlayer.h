#pragma once
// Plays the local seat by itself (`--autoplay`), as a person would: it looks
// at what the turn lit on screen and taps it through the engine's input, a
// touch at the control's place, so that the tap takes the same path as a
// finger's (the topmost control under the touch gets it). On its own DICE or
// CLASSIC turn it taps the dice; then one of the tokens the turn lit, chosen
// by LudoAutoplayChoice. It never taps what is not lit, nor on another
// seat's turn, and decides nothing the server decides: the roll, the moves
// allowed and the result all come from the server through the scene.
//
// Pacing: a control is seen lit for kThinkSeconds before it is tapped (so
// that a screenshot or a watcher sees the turn), and a tap the server left
// unanswered (the control still lit), or a control found covered, is tried
// again after kRetrySeconds. Of the lit tokens it taps the best one that a
// touch can reach (tokens of one box cover each other).
// After BATTLE_FINISH it waits kResultBoardSeconds on the result board, then
// taps the board's rematch control when the run asks for a rematch on this
// board (`takeRematch`, asked once a board; the reloaded scene plays the next
// match), and otherwise the board's exit control, or leaves through the game
// manager's exit (the path that control takes) while the board has none, so
// that the module returns its result to the host.
//
// Everything it knows it reads from the scene each frame, so a rejoin or a
// rebuilt turn picture needs nothing from it. Main thread only.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Vec2.h"

namespace engine {
class SceneObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace LudoClassic {

class CoockieMovement;
class GameManager;
class LudoNumberPlayerControl;
class SocketNumberEvnetReceiver;

class LudoAutoPlayer : public engine::Component {
public:
    static constexpr int kBoardSlots = 4;
    // A finger of its own, so that a real mouse on the window stays free.
    static constexpr int kFingerId = 9;
    static constexpr double kThinkSeconds = 0.4;
    static constexpr double kRetrySeconds = 3.0;
    static constexpr double kResultBoardSeconds = 3.0;

    SocketNumberEvnetReceiver* socketNumberEvnetReceiver = nullptr;
    GameManager* gameManager = nullptr;
    // Slot 0, the local player's seat panel.
    LudoNumberPlayerControl* myPanel = nullptr;
    // Every slot's tokens of this variant, slot 0 first.
    std::array<std::vector<CoockieMovement*>, kBoardSlots> tokens;
    bool isNumberMode = false;
    // The result board's exit and rematch controls, when the board has them.
    engine::ui::Button* exitControl = nullptr;
    engine::ui::Button* rematchControl = nullptr;
    // Whether to ask for a rematch on the result board now open; asked once a
    // board, as an answer may spend one of the run's rematches. Unset: never.
    std::function<bool()> takeRematch;

    // A lit token of the local seat: highlighted and taking touches.
    static bool IsLit(const CoockieMovement& token);
    // A point of `control`'s rectangle where a touch reaches it (or a child of
    // it) rather than something drawn over it; nothing when it is covered.
    static std::optional<engine::Vec2> VisiblePoint(engine::SceneObject& control);

protected:
    void OnUpdate() override;

private:
    struct Intent {
        engine::SceneObject* control = nullptr;
        std::string what;
    };

    bool MyTurn() const;
    bool MatchFinished() const;
    std::optional<Intent> NextTap() const;
    std::optional<Intent> DiceTap() const;
    std::optional<Intent> TokenTap() const;
    bool CapturesFrom(const CoockieMovement& token, int moveBy) const;
    // A touch down and up at the control's place; false when nothing of it shows.
    bool Tap(engine::SceneObject& control, const std::string& what);
    void PlayTurn(double now);
    void LeaveResultBoard(double now);

    engine::SceneObject* seen_ = nullptr;
    double seenAt_ = 0.0;
    std::optional<double> tappedAt_;
    std::optional<double> finishedAt_;
    bool leaving_ = false;
    bool rematch_ = false;  // this board's choice: the rematch, not the exit
};

}  // namespace LudoClassic
