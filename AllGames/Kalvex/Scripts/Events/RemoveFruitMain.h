#pragma once

// "REMOVE_FRUITS": the new score after a cut. `combo` is "No combo" or
// "No combo Fruits" when there is none, else the combo size as decimal text.

#include <cstdint>
#include <string>

#include "Events/EventMessage.h"
#include "wire/Record.h"

namespace Kalvex {

struct RemoveFruitData {
    std::int32_t score = 0;
    std::string combo;
    WIRE_RECORD(RemoveFruitData, score, combo)
};

using RemoveFruitMain = EventMessage<RemoveFruitData>;

}  // namespace Kalvex
