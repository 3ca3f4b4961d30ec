/*
 * Describes one move in a single record, with the per-seat results in lists whose entries name
 * their seat. The event's name sits inside `data`, one level below the `en` that PushEnvelope
 * routes by.
 */
#pragma once

// "MOVE_TOKEN" push: a move, any capture, and the new scores.

#include <cstdint>
#include <string>
#include <vector>

#include "wire/Record.h"

namespace LudoClassic {

struct UpdatedScore {
    std::int32_t seatIndex = 0;
    std::int32_t score = 0;
    WIRE_RECORD(UpdatedScore, seatIndex, score)
};

struct PlayerFurthestTokenIndex {
    std::int32_t seatIndex = 0;
    std::int32_t highestToken = 0;
    WIRE_RECORD(PlayerFurthestTokenIndex, seatIndex, highestToken)
};

struct TokenMoveData {
    std::string en;
    std::int32_t tokenMove = 0;
    std::int32_t movementValue = 0;
    // Look at this flag before the two indexes below: they are 0 when the keys are missing, and 0
    // is also a real index.
    bool isCapturedToken = false;
    std::int32_t capturedTokenIndex = 0;
    std::int32_t capturedSeatIndex = 0;
    std::vector<UpdatedScore> updatedScore;
    // Guards the next two fields in the same way.
    bool isExtraScore = false;
    std::int32_t extraScorePlayerIndex = 0;
    std::int32_t extraScore = 0;
    std::int32_t captureTokenDecScore = 0;
    std::int32_t killedTokenHomePosition = 0;
    std::vector<PlayerFurthestTokenIndex> playerFurthestTokenIndex;
    WIRE_RECORD(TokenMoveData, en, tokenMove, movementValue, isCapturedToken, capturedTokenIndex, capturedSeatIndex,
                updatedScore, isExtraScore, extraScorePlayerIndex, extraScore, captureTokenDecScore,
                killedTokenHomePosition, playerFurthestTokenIndex)
};

struct TokenMove {
    TokenMoveData data;
    WIRE_RECORD(TokenMove, data)
};

}  // namespace LudoClassic
