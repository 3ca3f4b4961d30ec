#pragma once
// Says in the log where every token stands once each move has been walked:
// once the walks and walk-backs that MOVE_TOKEN pushes started have all
// ended and the board has been still for kSettleSeconds, one line
//   "Board after move 12: seat 0 [5,0,0,0] seat 1 [0,0,0,0] ..."
// by server seat, each seat's tokens in their fixed order, each token's box
// on its own path as the board shows it (the box whose container holds it;
// -1 the yard). A token whose shown box and own count disagree is written
// "?". Moves walked at once (a push during another walk) share one line,
// numbered by the last of them. After BATTLE_FINISH the last moves' walks
// still end on their boxes (the tokens hidden for the result keep their
// places): the board the match ended on is written once, then nothing more.
// It is how a whole match is checked against the server's own account of the
// moves. Main thread only.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace LudoClassic {

class CoockieMovement;
class LudoNumberPlayerControl;
class SocketNumberEvnetReceiver;

class LudoBoardWitness : public engine::Component {
public:
    static constexpr int kBoardSlots = 4;
    // The board must be still this long before it is written, so that a
    // capture's walk-back that starts a moment after the walk counts too.
    static constexpr double kSettleSeconds = 0.25;

    SocketNumberEvnetReceiver* socketNumberEvnetReceiver = nullptr;
    std::array<LudoNumberPlayerControl*, kBoardSlots> panels{};
    // Every slot's tokens of this variant.
    std::array<std::vector<CoockieMovement*>, kBoardSlots> tokens;

    // The box the board shows `token` on (its container's place on the
    // token's path, -1 in its yard), or nothing when it stands elsewhere.
    static std::optional<int> ShownBox(const CoockieMovement& token);
    // The line's board part: "seat 0 [5,0,0,0] seat 2 [...]".
    std::string Board() const;

protected:
    void OnUpdate() override;

private:
    bool Walking() const;

    std::int64_t reported_ = 0;
    // The match is over and the board it ended on written.
    bool closed_ = false;
    std::int64_t seen_ = 0;
    double stillSince_ = 0.0;
};

}  // namespace LudoClassic
