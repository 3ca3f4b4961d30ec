#pragma once

// "ALERT_POPUP" push: a message in English and French. The payload repeats
// itself under its own `data`, unread and boxed.

#include <cstdint>
#include <string>

#include "wire/Box.h"
#include "wire/Record.h"

namespace LudoClassic {

struct AlertMessageData {
    std::string en;
    wire::Box<AlertMessageData> data;
    std::string message;
    std::string frMessage;
    std::int32_t errorCode = 0;
    WIRE_RECORD(AlertMessageData, en, data, message, frMessage, errorCode)
};

struct AlertMessage {
    AlertMessageData data;
    WIRE_RECORD(AlertMessage, data)
};

}  // namespace LudoClassic
