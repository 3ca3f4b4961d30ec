#pragma once

// "MISS_FRUIT" answer: the lives left after a miss.

#include <cstdint>

#include "Events/EventMessage.h"
#include "wire/Record.h"

namespace Kalvex {

struct MissFruitData {
    std::int32_t life = 0;
    WIRE_RECORD(MissFruitData, life)
};

using MissFruitMain = EventMessage<MissFruitData>;

}  // namespace Kalvex
