#pragma once

// "DEFAULT_FRUITS": the fruit kinds; a thrown item's number is its kind's
// position in this list.

#include <string>
#include <vector>

#include "Events/EventMessage.h"
#include "wire/Record.h"

namespace Kalvex {

struct FruitsData {
    std::vector<std::string> defaultFruits;
    WIRE_RECORD(FruitsData, defaultFruits)
};

using FruitStoreMain = EventMessage<FruitsData>;

}  // namespace Kalvex
