#pragma once
// Who won a scored match (NUMBER, DICE): the best score wins. When the best
// scores tie, the player whose furthest token stands furthest wins and gets
// the tie-break bonus; players still level on that share a "tie".

#include <optional>
#include <vector>

namespace ludo_server {

struct Standing {
    int seat = 0;
    int score = 0;
    int furthestPosition = 0;
    int furthestToken = 0;
};

struct TieBreak {
    std::vector<Standing> tied;  // in presentation order: the winner comes last
    int winnerSeat = 0;
};

struct MatchOutcome {
    std::vector<int> winners;  // one seat, or every seat of a tie
    bool tie = false;
    std::optional<TieBreak> tieBreak;  // present when a tie was broken
};

class MatchResult {
public:
    // `players` are the seats still in the match; the winner's bonus is not added here.
    static MatchOutcome Decide(const std::vector<Standing>& players);
};

}  // namespace ludo_server
