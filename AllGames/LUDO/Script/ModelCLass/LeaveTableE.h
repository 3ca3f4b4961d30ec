#pragma once

// The answer to a "LEAVE_TABLE" request. `error` is the server's own and is
// never interpreted.

#include <cstdint>
#include <string>

#include "ModelCLass/Metrics.h"
#include "wire/Free.h"
#include "wire/Record.h"

namespace LudoClassic {

struct LeaveTableEData {
    bool success = false;
    wire::Free error;
    std::int32_t playerSeatIndex = 0;
    WIRE_RECORD(LeaveTableEData, success, error, playerSeatIndex)
};

struct LeaveTableE {
    LeaveTableEData data;
    MetricsLeave metrics;
    std::string userId;
    std::string tableId;
    WIRE_RECORD(LeaveTableE, data, metrics, userId, tableId)
};

}  // namespace LudoClassic
