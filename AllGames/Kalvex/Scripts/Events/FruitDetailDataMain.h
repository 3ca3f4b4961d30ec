#pragma once

// "RANDOM_FRUITS" and "RANDOM_FRUITS_SINGLE": one batch to throw, with the
// same payload shape under both names.

#include <cstdint>
#include <vector>

#include "Events/EventMessage.h"
#include "wire/Record.h"

namespace Kalvex {

struct FruitDetailData {
    std::vector<std::int32_t> Fruits;
    std::vector<std::int32_t> Spawn_point;
    WIRE_RECORD(FruitDetailData, Fruits, Spawn_point)
};

using FruitData = FruitDetailData;

using FruitDetailDataMain = EventMessage<FruitDetailData>;
using FruitDataSignleMain = EventMessage<FruitData>;

}  // namespace Kalvex
