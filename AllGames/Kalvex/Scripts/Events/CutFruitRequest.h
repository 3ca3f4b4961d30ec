#pragma once

// "CUT_FRUIT" request: the numbers of the items cut, in cut order; one for a
// single cut, several for a combo, or the struck bomb alone. The payload
// comes before the name in this message.

#include <cstdint>
#include <string>
#include <vector>

#include "wire/Record.h"

namespace Kalvex {

struct CutFruits {
    std::vector<std::int32_t> Cut_Fruits;
    WIRE_RECORD(CutFruits, Cut_Fruits)
};

struct CutFruitRequest {
    CutFruits data;
    std::string EVENT;
    WIRE_RECORD(CutFruitRequest, data, EVENT)
};

}  // namespace Kalvex
