#pragma once
// What the end of a match does to a seat panel: the turn show stops (turn
// ring reset, turn blink, dice or number indicator and turn arrow hidden, the
// emblem shown). The tie breaker stops there; the match's end also takes the
// tokens and their rings off the board, the tokens of the last move once
// their walk has ended.

#include <cstddef>

namespace LudoClassic {

class LudoNumberGsNew;

class LudoSeatReset {
public:
    // The turn show of board slot `slot` ends.
    static void StopTurnShow(LudoNumberGsNew& controller, std::size_t slot);
    // `StopTurnShow`, and the slot's tokens, their rings and the turn's number
    // go. A token still walking (or walking back) the match's last move stays
    // until `HideTokens`, so that the walk ends where the server has it.
    static void ClearForResult(LudoNumberGsNew& controller, std::size_t slot);
    // Every token of the slot, in either variant's set, out of sight.
    static void HideTokens(LudoNumberGsNew& controller, std::size_t slot);
};

}  // namespace LudoClassic
