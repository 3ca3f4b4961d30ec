#pragma once

// "HEART_BEATS" request, sent every two seconds.

#include <string>

#include "wire/Record.h"

namespace Kalvex {

struct HeartBeatData {
    std::string HEART_BEATS;
    WIRE_RECORD(HeartBeatData, HEART_BEATS)
};

struct HeartBeatReq {
    HeartBeatData data;
    std::string EVENT;
    WIRE_RECORD(HeartBeatReq, data, EVENT)
};

}  // namespace Kalvex
