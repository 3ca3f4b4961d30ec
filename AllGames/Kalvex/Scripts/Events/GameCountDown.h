#pragma once

// "GAME_START_COUNT_DOWN": seconds until play starts.

#include <cstdint>
#include <string>

#include "Events/EventMessage.h"
#include "wire/Record.h"

namespace Kalvex {

struct TimeData {
    std::string tableId;
    std::int32_t time = 0;
    WIRE_RECORD(TimeData, tableId, time)
};

using GameCountDown = EventMessage<TimeData>;

}  // namespace Kalvex
