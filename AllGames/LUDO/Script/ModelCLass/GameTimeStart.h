#pragma once

// "GAME_TIMER_START" push: the countdown before the first turn, in seconds.

#include <cstdint>
#include <string>

#include "wire/Record.h"

namespace LudoClassic {

// A record without fields; it only keeps the inner `data` key's shape.
struct Data {
    WIRE_RECORD(Data)
};

struct GameTimeStartData {
    std::string en;
    Data data;
    std::int32_t waitingTimer = 0;
    WIRE_RECORD(GameTimeStartData, en, data, waitingTimer)
};

struct GameTimeStart {
    GameTimeStartData data;
    WIRE_RECORD(GameTimeStart, data)
};

}  // namespace LudoClassic
