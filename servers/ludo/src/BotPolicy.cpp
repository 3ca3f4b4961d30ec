/*
 * Picks a bot's token by previewing the move of each one and keeping the best, first by rank and
 * then by tiebreak. The board is only read, and no legal move gives an empty result.
 */
#include "ludo_server/BotPolicy.h"

#include "ludo_server/LudoRules.h"

namespace ludo_server {
namespace {

// Higher is better; within a rank, the further the token the better.
int Rank(const MoveResult& move, int seat) {
    if (move.capture)
        return 5;
    if (move.ReachedHome())
        return 4;
    // Leaving the yard also ends on a safe box, so the test on `from` keeps it out of this rank.
    if (move.from >= BoardGeometry::kStartBox && move.to != BoardGeometry::kStartBox &&
        BoardGeometry::IsSafe(seat, move.to))
        return 3;
    if (move.from == BoardGeometry::kYard)
        return 2;
    return 1;
}

int Tiebreak(const MoveResult& move) { return move.capture ? move.capture->from : move.from; }

}  // namespace

std::optional<int> BotPolicy::ChooseToken(const BoardState& board, LudoVariant variant,
                                          const std::vector<int>& opponents, int seat, int value) {
    std::optional<MoveResult> best;
    for (int token = 0; token < BoardGeometry::kTokensPerSeat; ++token) {
        const auto move = LudoRules::Preview(board, variant, opponents, seat, token, value);
        if (!move) {
            continue;
        }
        // Strictly greater, so on a full tie the lower token index stays.
        if (!best || Rank(*move, seat) > Rank(*best, seat) ||
            (Rank(*move, seat) == Rank(*best, seat) && Tiebreak(*move) > Tiebreak(*best))) {
            best = move;
        }
    }
    if (!best) {
        return std::nullopt;
    }
    return best->token;
}

}  // namespace ludo_server
