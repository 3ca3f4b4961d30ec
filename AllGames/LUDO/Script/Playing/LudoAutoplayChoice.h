#pragma once
// What the autoplay chooses among the tokens that its turn lit, as a player
// would: a move that captures first, then the token furthest along its path
// (the yard lies before the start box); equal tokens go by their fixed index.
// The server has already decided which tokens may move; this only picks one.
//
// Standard library and the board's geometry only, so that the choice is
// tested as a table.

#include <optional>
#include <span>
#include <vector>

namespace LudoClassic {

struct LudoAutoplayCandidate {
    int cookieStaticIndex = 0;  // the token's fixed index, as MOVE_TOKEN names it
    int box = 0;                // where it stands on its path (-1 the yard)
    bool captures = false;      // its move ends on an opponent's token that can be taken
};

class LudoAutoplayChoice {
public:
    // The fixed index of the token to tap; nothing when there is no candidate.
    static std::optional<int> Pick(std::span<const LudoAutoplayCandidate> candidates);
    // Every candidate's fixed index, the best first: where the best cannot
    // be touched (others of the player's tokens on its box cover it), a
    // player taps the next.
    static std::vector<int> Ranked(std::span<const LudoAutoplayCandidate> candidates);

    // The path index where a token standing on `box` lands after `moveBy`
    // boxes when an opponent there could be captured: a plain shared box.
    // Nothing for a move out of the yard (it lands on the safe start box), a
    // landing on a safe box, in the home column or home, or past home.
    static std::optional<int> CaptureBox(int box, int moveBy);
};

}  // namespace LudoClassic
