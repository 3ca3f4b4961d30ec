#pragma once

// "USER_EXTRA_TIME_START" push: a turn ran into its extra time.

#include <cstdint>
#include <string>

#include "wire/Record.h"

namespace LudoClassic {

struct ExtraTimeData {
    std::int32_t startTurnSeatIndex = 0;
    std::int32_t diceValue = 0;
    std::int64_t resumeTimeStamp = 0;
    std::int32_t remainingTimer = 0;
    WIRE_RECORD(ExtraTimeData, startTurnSeatIndex, diceValue, resumeTimeStamp, remainingTimer)
};

struct ExtraTime {
    std::string en;
    ExtraTimeData data;
    WIRE_RECORD(ExtraTime, en, data)
};

}  // namespace LudoClassic
