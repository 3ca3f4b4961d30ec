#pragma once
// A seat's dice (DICE and CLASSIC). The local player taps the dice of their
// own seat to ask the server for a roll; the server answers every player with
// DICE_ANIMATION_STARTED, and the rolling seat's dice then pops, tumbles
// through its roll frames, settles on the face the server decided, and hands
// over to the turn logic (LudoNumberGsNew::DiceAnimationStart), which lights
// the tokens that may move. The client never chooses a face.
//
// From the event to the hand-over: kPopSeconds + (frames - 2) x animTime +
// kSettleSeconds + kHandOverSeconds. The last two frames of the list are
// never shown. The face shown is the receiver's stored `diceValue` (from the
// turn's USER_TURN_START, or the rejoin record); the hand-over passes the
// event's value on. Each step carries the turn the roll was made in
// (LudoNumberGsNew::TurnsStarted): when another turn has begun before the
// hand-over (an accelerated server, a turn that ran out), the hand-over lights
// nothing, so that a passed roll never offers tokens in someone else's turn.
//
// Taps: the dice image accepts touches only while the turn code lets it (the
// local player's turn, no roll running); a tap is also refused when the
// receiver says the turn is not the local player's, so that a stale flag can
// never send a roll request for someone else's turn. A tap turns further taps
// off at once, so that a quick double tap asks for one roll only.
//
// Lives on the dice's tile (the parent of `dice`, always shown), so that the
// roll's routines run while the dice itself is hidden or shown by the turn
// code; the dice image's taps travel up to it. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/RoutineHandle.h"
#include "engine/Vec2.h"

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

class GameManager;
class LudoNumberGsNew;
class LudoNumberPlayerControl;
class SocketNumberEvnetReceiver;

class DiceAnimation : public engine::Component {
public:
    using Sprite = std::shared_ptr<engine::render::Picture>;

    // Sizes in canvas units: larger while it tumbles, at rest on the tile.
    static constexpr engine::Vec2 kRollingSize{130.0f, 130.0f};
    static constexpr engine::Vec2 kRestingSize{97.0f, 97.0f};
    static constexpr double kPopSeconds = 0.1;
    static constexpr double kSettleSeconds = 0.01;
    static constexpr double kHandOverSeconds = 0.1;
    static constexpr int kFaces = 6;

    engine::SceneObject* dice = nullptr;
    int diceNumber = 0;
    std::vector<Sprite> diceAnimtion;
    std::vector<Sprite> diceList;
    // A tilt per roll frame, degrees, so that the frames read as a tumble.
    std::vector<float> frameTilts;
    SocketNumberEvnetReceiver* socketNumberEvnetReceiver = nullptr;
    GameManager* gameManager = nullptr;
    LudoNumberGsNew* ludoNumberGsNew = nullptr;
    // The seat panel this dice belongs to.
    LudoNumberPlayerControl* playerControl = nullptr;
    float animTime = 0.05f;

    // Plays the roll of `diceValue` for the seat `startTurnSeatIndex`.
    void DiceAnimationStart(int diceValue, int startTurnSeatIndex);
    // The turn start's entry: the dice at rest showing `face` (1-6; any
    // other value keeps the picture), taps on when `tappable`. A roll still
    // playing belongs to a turn that has passed: it stops, so that its frames
    // do not turn the new turn's taps off again.
    void ShowRestingFace(int face, bool tappable);
    void SetTappable(bool tappable);
    bool IsTappable() const;
    bool IsRolling() const;
    // The tap on the dice: asks the server for a roll when it may.
    void OnDiceClick();

    engine::ui::Image* DiceImage() const;

protected:
    bool OnPointerDown(const engine::PointerEvent& event) override;

private:
    // The steps of one roll, each given the roll's values and its turn.
    void DiceRoll(int diceValue, int startTurnSeatIndex, std::int64_t turn);
    engine::Routine DicePostionStartCo(int diceValue, int startTurnSeatIndex, std::int64_t turn);
    void DicePostion(int diceValue, int startTurnSeatIndex, std::int64_t turn);
    engine::Routine WaitForSecond(int diceValue, int startTurnSeatIndex, std::int64_t turn);
    engine::Routine HandOver(int diceValue, int startTurnSeatIndex, std::int64_t turn);
    // The turn under way, as the controller counts them.
    std::int64_t CurrentTurn() const;
    bool IsLocalPlayersTurn() const;
    void SetSize(engine::Vec2 size);

    engine::RoutineHandle roll_;
    engine::RoutineHandle settle_;
    engine::RoutineHandle handOver_;
};

}  // namespace LudoClassic
