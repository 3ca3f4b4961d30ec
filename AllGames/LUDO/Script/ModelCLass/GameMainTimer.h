#pragma once

// "MAIN_GAME_TIMER_START" push: the match clock, in seconds.

#include <cstdint>
#include <string>

#include "wire/Record.h"

namespace LudoClassic {

struct GameMainTimerData {
    std::int32_t waitingTimer = 0;
    WIRE_RECORD(GameMainTimerData, waitingTimer)
};

struct GameMainTimer {
    std::string en;
    GameMainTimerData data;
    WIRE_RECORD(GameMainTimer, en, data)
};

}  // namespace LudoClassic
