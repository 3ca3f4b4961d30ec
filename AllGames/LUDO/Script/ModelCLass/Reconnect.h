#pragma once

// "RECONNECTION" request: rejoin the table the last sign-up answer named.

#include <string>

#include "ModelCLass/Metrics.h"
#include "wire/Record.h"

namespace LudoClassic {

struct ReconnectData {
    std::string roomName;
    std::string userId;
    WIRE_RECORD(ReconnectData, roomName, userId)
};

struct Reconnect {
    MetricsReconnect metrics;
    ReconnectData data;
    WIRE_RECORD(Reconnect, metrics, data)
};

}  // namespace LudoClassic
