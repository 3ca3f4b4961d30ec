#pragma once

// "MISS_FRUIT" request: the number of the one fruit that fell uncut.

#include <cstdint>
#include <string>
#include <vector>

#include "wire/Record.h"

namespace Kalvex {

struct MissFruit {
    std::vector<std::int32_t> Miss_fruits;
    WIRE_RECORD(MissFruit, Miss_fruits)
};

struct MissFruitReq {
    MissFruit data;
    std::string EVENT;
    WIRE_RECORD(MissFruitReq, data, EVENT)
};

}  // namespace Kalvex
