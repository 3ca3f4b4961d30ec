#pragma once

// "LEAVE_TABLE_RESPONSE" request: the player leaves the table.

#include <cstdint>
#include <string>

#include "wire/Record.h"

namespace Kalvex {

struct LeaveTableData {
    std::string userId;
    std::string tableId;
    std::int32_t seatIndex = 0;
    WIRE_RECORD(LeaveTableData, userId, tableId, seatIndex)
};

struct LeaveTableDataReq {
    std::string EVENT;
    LeaveTableData data;
    WIRE_RECORD(LeaveTableDataReq, EVENT, data)
};

}  // namespace Kalvex
