#pragma once

// "LEAVE_TABLE" push: a seat left the table.

#include <cstdint>
#include <string>

#include "wire/Record.h"

namespace LudoClassic {

struct LeaveTableEventData {
    std::int32_t playerSeatIndex = 0;
    bool userSelfLeave = false;
    WIRE_RECORD(LeaveTableEventData, playerSeatIndex, userSelfLeave)
};

struct LeaveTableEvent {
    std::string en;
    LeaveTableEventData data;
    WIRE_RECORD(LeaveTableEvent, en, data)
};

}  // namespace LudoClassic
