#pragma once

// "OPPONENT_SCORE": the opponent's total score.

#include <cstdint>

#include "Events/EventMessage.h"
#include "wire/Record.h"

namespace Kalvex {

struct OpponentData {
    std::int32_t opponent_Score = 0;
    WIRE_RECORD(OpponentData, opponent_Score)
};

using OpponentScoreResMain = EventMessage<OpponentData>;

}  // namespace Kalvex
