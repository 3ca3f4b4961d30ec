/*
 * Carries one roll as an envelope, `en` beside a `data` object holding the seat, the value and the
 * move flags. Each struct names its fields again in WIRE_RECORD, so a new field belongs in both
 * places.
 */
#pragma once

// "DICE_ANIMATION_STARTED" push: the rolled value.

#include <cstdint>
#include <string>

#include "wire/Record.h"

namespace LudoClassic {

struct DiceAnimationData {
    std::int32_t startTurnSeatIndex = 0;
    std::int32_t diceValue = 0;
    bool autoMove = false;
    bool isExtraTurn = false;
    std::int32_t autoMoveToken = 0;
    bool isSix = false;
    std::int32_t sixCount = 0;
    WIRE_RECORD(DiceAnimationData, startTurnSeatIndex, diceValue, autoMove, isExtraTurn, autoMoveToken, isSix, sixCount)
};

struct DiceAnimationResponce {
    std::string en;
    DiceAnimationData data;
    WIRE_RECORD(DiceAnimationResponce, en, data)
};

}  // namespace LudoClassic
