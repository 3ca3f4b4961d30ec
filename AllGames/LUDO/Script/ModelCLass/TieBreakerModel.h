/*
 * Carries the outcome of a tie as one list entry per player, with `en` at the top of the record,
 * where PushEnvelope::Wrap writes the event's name.
 */
#pragma once

// "TIE_BREAKER" push: the tied players, in presentation order, and the winner.

#include <cstdint>
#include <string>
#include <vector>

#include "wire/Record.h"

namespace LudoClassic {

struct UserDatum {
    std::int32_t seatIndex = 0;
    std::int32_t furthestToken = 0;
    std::int32_t tokenIndex = 0;
    WIRE_RECORD(UserDatum, seatIndex, furthestToken, tokenIndex)
};

struct TieBreakerModelData {
    std::int32_t winnerIndex = 0;
    bool isCancelToken = false;
    // Keeps the order of the JSON array; sorting it would lose the presentation order.
    std::vector<UserDatum> userData;
    WIRE_RECORD(TieBreakerModelData, winnerIndex, isCancelToken, userData)
};

struct TieBreakerModel {
    std::string en;
    TieBreakerModelData data;
    WIRE_RECORD(TieBreakerModel, en, data)
};

}  // namespace LudoClassic
