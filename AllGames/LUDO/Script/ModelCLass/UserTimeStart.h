/*
 * Carries the state at the start of a turn: the seat to play, its dice value and the tokens of
 * each listed seat.
 */
#pragma once

// "USER_TURN_START" push: whose turn it is, and every token's position.

#include <cstdint>
#include <string>
#include <vector>

#include "wire/Record.h"

namespace LudoClassic {

struct TokenPosition {
    std::int32_t seatIndex = 0;
    // The type does not fix the length, so a short or missing list reads without an error and
    // leaves fewer entries to index.
    std::vector<std::int32_t> tokenDetails;
    WIRE_RECORD(TokenPosition, seatIndex, tokenDetails)
};

struct UserTimeStartData {
    std::string en;
    std::int32_t startTurnSeatIndex = 0;
    std::int32_t diceValue = 0;
    bool isExtraTurn = false;
    std::int32_t movesLeft = 0;
    std::vector<TokenPosition> tokenPosition;
    std::int32_t userTurnCount = 0;
    WIRE_RECORD(UserTimeStartData, en, startTurnSeatIndex, diceValue, isExtraTurn, movesLeft, tokenPosition,
                userTurnCount)
};

struct UserTimeStart {
    UserTimeStartData data;
    WIRE_RECORD(UserTimeStart, data)
};

}  // namespace LudoClassic
