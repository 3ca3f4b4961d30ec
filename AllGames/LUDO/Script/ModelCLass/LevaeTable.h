#pragma once

// "LEAVE_TABLE" request: the player leaves on purpose.

#include "ModelCLass/Metrics.h"
#include "wire/Record.h"

namespace LudoClassic {

struct LevaeTableData {
    bool userSelfLeave = false;
    WIRE_RECORD(LevaeTableData, userSelfLeave)
};

struct LevaeTable {
    Metrics metrics;
    LevaeTableData data;
    WIRE_RECORD(LevaeTable, metrics, data)
};

}  // namespace LudoClassic
