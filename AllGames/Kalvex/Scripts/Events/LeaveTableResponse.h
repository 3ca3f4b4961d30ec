#pragma once

// "LEAVE_TABLE_RESPONSE" answer: who left. This record names itself under
// `eventName`; the receiver dispatches by "EVENT" all the same, so a server
// writes it with MessageEnvelope::wrap, which adds "EVENT".

#include <cstdint>
#include <string>

#include "wire/Record.h"

namespace Kalvex {

struct LeaveTablePlayerData {
    std::string userId;
    std::string tableId;
    std::string status;
    std::int32_t seatindex = 0;
    WIRE_RECORD(LeaveTablePlayerData, userId, tableId, status, seatindex)
};

struct LeaveTableResponse {
    std::string eventName;
    LeaveTablePlayerData data;
    WIRE_RECORD(LeaveTableResponse, eventName, data)
};

}  // namespace Kalvex
