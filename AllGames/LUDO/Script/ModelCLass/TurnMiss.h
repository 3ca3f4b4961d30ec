#pragma once

// "TURN_MISSED" push: a seat let its turn lapse. The payload repeats itself once
// more under its own `data`, which nobody reads; it is boxed because a record
// cannot hold itself.

#include <cstdint>
#include <string>

#include "wire/Box.h"
#include "wire/Record.h"

namespace LudoClassic {

struct TurnMissData {
    std::string en;
    wire::Box<TurnMissData> data;
    std::int32_t playerSeatIndex = 0;
    std::int32_t totalTurnMissCounter = 0;
    std::int32_t remainingTimer = 0;
    WIRE_RECORD(TurnMissData, en, data, playerSeatIndex, totalTurnMissCounter, remainingTimer)
};

struct TurnMiss {
    TurnMissData data;
    WIRE_RECORD(TurnMiss, data)
};

}  // namespace LudoClassic
