#pragma once

// "SCORE_CHECK" push: the score of one token.

#include <cstdint>
#include <string>

#include "wire/Record.h"

namespace LudoClassic {

struct ScoreViewResData {
    std::int32_t score = 0;
    std::int32_t tokenIndex = 0;
    std::int32_t seatIndex = 0;
    WIRE_RECORD(ScoreViewResData, score, tokenIndex, seatIndex)
};

struct ScoreViewRes {
    std::string en;
    ScoreViewResData data;
    WIRE_RECORD(ScoreViewRes, en, data)
};

}  // namespace LudoClassic
