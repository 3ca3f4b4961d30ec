#pragma once

#include <optional>
#include <span>

#include "kalvex_server/PlayerMatch.h"

namespace servers::kalvex {

// Which result message ends a match:
// - Winner: decided by play. Solo matches always end this way; two-player
//   matches when both games are over (or time is up) with different scores,
//   or early, when one game is over and the other player has passed its score.
// - SingleWinner: a walkover; the opponent left the table.
// - Tie: both games over (or time up) with equal scores.
enum class ResultKind { Winner, SingleWinner, Tie };

struct MatchResult {
    ResultKind kind = ResultKind::Tie;
    int winnerSeat = -1;  // -1 for a tie
};

// The result once it is known, else nothing: the match goes on.
std::optional<MatchResult> DecideResult(std::span<const PlayerMatch> players, bool timeUp);

}  // namespace servers::kalvex
