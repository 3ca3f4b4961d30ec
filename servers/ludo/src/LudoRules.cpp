/*
 * Decides which token moves are legal and what they do to the board. Destination holds the
 * movement rule; CanMove, MovableTokens and Preview build on it, so a change there reaches them
 * all. Preview works out a move without touching the board, and Apply then writes that result.
 */
#include "ludo_server/LudoRules.h"

namespace ludo_server {

// Gives nothing when the move is illegal. Home needs an exact roll: a token 3 boxes short of
// kHomeBox may move by 1, 2 or 3, while 4 is refused.
std::optional<int> LudoRules::Destination(LudoVariant variant, int from, int value) {
    if (value <= 0 || from == BoardGeometry::kHomeBox) {
        return std::nullopt;
    }
    // Entry is settled before the addition below, because an entering token lands on kStartBox
    // whatever the value of kEntryRoll.
    if (from == BoardGeometry::kYard) {
        if (variant != LudoVariant::Classic || value != kEntryRoll) {
            return std::nullopt;
        }
        return BoardGeometry::kStartBox;
    }
    if (from < BoardGeometry::kStartBox || from + value > BoardGeometry::kHomeBox) {
        return std::nullopt;
    }
    return from + value;
}

bool LudoRules::CanMove(const BoardState& board, LudoVariant variant, int seat, int token, int value) {
    if (token < 0 || token >= BoardGeometry::kTokensPerSeat) {
        return false;
    }
    return Destination(variant, board.Position(seat, token), value).has_value();
}

std::vector<int> LudoRules::MovableTokens(const BoardState& board, LudoVariant variant, int seat, int value) {
    std::vector<int> movable;
    for (int token = 0; token < BoardGeometry::kTokensPerSeat; ++token) {
        if (CanMove(board, variant, seat, token, value)) {
            movable.push_back(token);
        }
    }
    return movable;
}

std::optional<MoveResult> LudoRules::Preview(const BoardState& board, LudoVariant variant,
                                             const std::vector<int>& opponents, int seat, int token, int value) {
    if (!CanMove(board, variant, seat, token, value)) {
        return std::nullopt;
    }
    MoveResult move;
    move.seat = seat;
    move.token = token;
    move.from = board.Position(seat, token);
    move.to = *Destination(variant, move.from, value);

    // An empty landing means the box is not shared with other seats, so nothing can be captured
    // there.
    const auto landing = BoardGeometry::SharedBox(seat, move.to);
    if (!landing || BoardGeometry::IsSafe(seat, move.to)) {
        return move;
    }
    for (int other : opponents) {
        if (other == seat) {
            continue;
        }
        for (int victim = 0; victim < BoardGeometry::kTokensPerSeat; ++victim) {
            const int position = board.Position(other, victim);
            // Boxes are compared in shared numbering, since each seat counts positions its own
            // way. At most one token is captured: the first match by order of opponents, then by
            // token index.
            if (BoardGeometry::SharedBox(other, position) == landing) {
                move.capture = Capture{other, victim, position, BoardState::StartingPosition(variant)};
                return move;
            }
        }
    }
    return move;
}

// Legality is not checked again, so the move must come from Preview on this same board, unchanged
// since.
void LudoRules::Apply(BoardState& board, const MoveResult& move) {
    board.SetPosition(move.seat, move.token, move.to);
    if (move.capture) {
        board.SetPosition(move.capture->seat, move.capture->token, move.capture->to);
    }
}

}  // namespace ludo_server
