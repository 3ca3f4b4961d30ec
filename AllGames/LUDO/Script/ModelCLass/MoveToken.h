#pragma once

// "MOVE_TOKEN" request: the index of the tapped token among its player's four.

#include <cstdint>

#include "wire/Record.h"

namespace LudoClassic {

struct MoveTokenData {
    std::int32_t tokenMove = 0;
    bool flashMove = false;
    WIRE_RECORD(MoveTokenData, tokenMove, flashMove)
};

struct MoveToken {
    MoveTokenData data;
    WIRE_RECORD(MoveToken, data)
};

}  // namespace LudoClassic
