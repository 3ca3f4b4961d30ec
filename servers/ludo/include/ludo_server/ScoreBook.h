#pragma once
// The scores of a NUMBER or DICE table: a point for every box moved, five for
// a capture, and 56 more for a token that reaches home. A captured token's
// boxes are taken back from its owner's score, since it starts over.

#include <array>

#include "ludo_server/BoardGeometry.h"
#include "ludo_server/LudoRules.h"

namespace ludo_server {

struct ScoreChange {
    int moverGain = 0;     // boxes moved, plus the capture and home bonuses
    int capturedLoss = 0;  // taken from the captured token's owner
    int homeBonus = 0;     // the part of moverGain earned by reaching home
};

class ScoreBook {
public:
    static constexpr int kCaptureBonus = 5;
    static constexpr int kHomeBonus = 56;
    static constexpr int kTieBreakBonus = 5;

    ScoreChange Apply(const MoveResult& move);
    void Add(int seat, int points) { scores_[seat] += points; }
    int Score(int seat) const { return scores_[seat]; }

    // What a single token is worth to its owner right now: the boxes it has walked.
    static int TokenScore(int pathIndex) { return pathIndex > 0 ? pathIndex : 0; }

private:
    std::array<int, BoardGeometry::kSeats> scores_{};
};

}  // namespace ludo_server
