#pragma once
// How tokens move: which moves are legal for a number or a roll, and what a
// move does to the board (captures included). Pure functions of a BoardState.
//
// - A token on the path moves exactly `value` boxes and may not pass home (56).
// - In CLASSIC a token leaves the yard only with a 6, onto its start box.
// - A token that ends on a shared box that is not safe captures one token of
//   another seat standing there; the captured token goes back to its start box
//   (NUMBER, DICE) or to the yard (CLASSIC).

#include <optional>
#include <vector>

#include "ludo_server/BoardState.h"

namespace ludo_server {

struct Capture {
    int seat = 0;
    int token = 0;
    int from = 0;  // the box it was captured on, as its own path counts
    int to = 0;    // where it went back to
};

struct MoveResult {
    int seat = 0;
    int token = 0;
    int from = 0;
    int to = 0;
    std::optional<Capture> capture;
    bool ReachedHome() const { return to == BoardGeometry::kHomeBox; }
};

class LudoRules {
public:
    static constexpr int kEntryRoll = 6;

    static std::optional<int> Destination(LudoVariant variant, int from, int value);
    static bool CanMove(const BoardState& board, LudoVariant variant, int seat, int token, int value);
    static std::vector<int> MovableTokens(const BoardState& board, LudoVariant variant, int seat, int value);

    // The move, were it made: nothing for an illegal one. `opponents` are the
    // seats that still have tokens on the board.
    static std::optional<MoveResult> Preview(const BoardState& board, LudoVariant variant,
                                             const std::vector<int>& opponents, int seat, int token, int value);

    // Makes a previewed move on the board.
    static void Apply(BoardState& board, const MoveResult& move);
};

}  // namespace ludo_server
