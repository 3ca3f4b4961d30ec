/*
 * Picks the winners from the standings in two rounds: highest score first, then furthest position
 * among those level on score. No players gives an empty outcome, and seats still level after both
 * rounds all win as a tie. A tie-break record is filled only when the second round separates them.
 */
#include "ludo_server/MatchResult.h"

#include <algorithm>

namespace ludo_server {

MatchOutcome MatchResult::Decide(const std::vector<Standing>& players) {
    MatchOutcome outcome;
    if (players.empty()) {
        return outcome;
    }
    const int best = std::max_element(players.begin(), players.end(), [](const auto& a, const auto& b) {
                         return a.score < b.score;
                     })->score;
    std::vector<Standing> top;
    std::copy_if(players.begin(), players.end(), std::back_inserter(top),
                 [best](const Standing& s) { return s.score == best; });
    if (top.size() == 1) {
        outcome.winners.push_back(top.front().seat);
        return outcome;
    }

    // Only the top scorers compete here. With scores 50, 50, 30 and furthest positions 20, 35, 56,
    // the second player wins; the third's 56 never counts.
    const int furthest = std::max_element(top.begin(), top.end(), [](const auto& a, const auto& b) {
                             return a.furthestPosition < b.furthestPosition;
                         })->furthestPosition;
    std::vector<int> leaders;
    for (const auto& s : top) {
        if (s.furthestPosition == furthest) {
            leaders.push_back(s.seat);
        }
    }
    outcome.winners = leaders;
    if (leaders.size() > 1) {
        outcome.tie = true;
        return outcome;
    }
    // The board replays the tied players' lines in this order and, for two
    // players, crowns the second on equal lines: listing the winner last keeps
    // that picture right.
    TieBreak tieBreak;
    tieBreak.winnerSeat = leaders.front();
    for (const auto& s : top) {
        if (s.seat != tieBreak.winnerSeat) {
            tieBreak.tied.push_back(s);
        }
    }
    // The dereference holds because winnerSeat was taken from top.
    tieBreak.tied.push_back(
        *std::find_if(top.begin(), top.end(), [&](const Standing& s) { return s.seat == tieBreak.winnerSeat; }));
    outcome.tieBreak = std::move(tieBreak);
    return outcome;
}

}  // namespace ludo_server
