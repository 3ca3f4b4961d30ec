/*
 * Keeps each seat's running score, adding what a move gains the mover and taking from a captured
 * seat.
 */
#include "ludo_server/ScoreBook.h"

namespace ludo_server {

ScoreChange ScoreBook::Apply(const MoveResult& move) {
    ScoreChange change;
    change.moverGain = TokenScore(move.to) - TokenScore(move.from);
    if (move.ReachedHome()) {
        change.homeBonus = kHomeBonus;
        change.moverGain += kHomeBonus;
    }
    if (move.capture) {
        change.moverGain += kCaptureBonus;
        // The captured seat loses only what its token's walk had earned, not the mover's bonus.
        change.capturedLoss = TokenScore(move.capture->from) - TokenScore(move.capture->to);
        scores_[move.capture->seat] -= change.capturedLoss;
    }
    scores_[move.seat] += change.moverGain;
    return change;
}

}  // namespace ludo_server
