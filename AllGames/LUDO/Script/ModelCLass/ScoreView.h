#pragma once

// "SCORE_CHECK" request: the score of one of the local player's tokens.

#include <cstdint>
#include <string>

#include "ModelCLass/Metrics.h"
#include "wire/Record.h"

namespace LudoClassic {

struct ScoreViewData {
    std::string userID;
    std::int32_t seatIndex = 0;
    std::int32_t tokenIndex = 0;
    WIRE_RECORD(ScoreViewData, userID, seatIndex, tokenIndex)
};

struct ScoreView {
    ScoreViewMetrics metrics;
    ScoreViewData data;
    WIRE_RECORD(ScoreView, metrics, data)
};

}  // namespace LudoClassic
