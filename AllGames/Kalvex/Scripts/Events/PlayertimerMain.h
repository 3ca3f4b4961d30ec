#pragma once

// "WAITING_PLAYER_TIMER": seconds of matchmaking to count down.

#include <cstdint>

#include "Events/EventMessage.h"
#include "wire/Record.h"

namespace Kalvex {

struct TimerData {
    std::int32_t timer = 0;
    bool isPrivateTable = false;
    WIRE_RECORD(TimerData, timer, isPrivateTable)
};

using PlayertimerMain = EventMessage<TimerData>;

}  // namespace Kalvex
