/*
 * Describes the table as one seat sees it: the player list, that seat's own index, the timers and
 * the moves, wrapped with metrics and identifiers. The nested records build up from PlayerInfoData
 * to JoinTableResponce.
 */
#pragma once

// "JOIN_TABLE" push: the seated players, sent each time the list changes.

#include <cstdint>
#include <string>
#include <vector>

#include "ModelCLass/Metrics.h"
#include "wire/Record.h"

namespace LudoClassic {

struct PlayerInfoData {
    std::int32_t playerSeatIndex = 0;
    std::string userId;
    std::string username;
    std::string userProfile;
    WIRE_RECORD(PlayerInfoData, playerSeatIndex, userId, username, userProfile)
};

struct JoinTableResponceData {
    std::vector<PlayerInfoData> playerInfo;
    std::int32_t thisPlayerSeatIndex = 0;
    std::int32_t turnTimer = 0;
    std::int32_t extraTimer = 0;
    std::vector<std::int32_t> playerMoves;
    std::string tableId;
    std::string queueKey;
    std::int32_t maxPlayerCount = 0;
    WIRE_RECORD(JoinTableResponceData, playerInfo, thisPlayerSeatIndex, turnTimer, extraTimer, playerMoves, tableId,
                queueKey, maxPlayerCount)
};

// `tableId` occurs at three levels, here, in `data` and in `metrics`; they are separate members
// and nothing here keeps them equal.
struct JoinTableResponce {
    JoinTableResponceData data;
    JoinTableMetrics metrics;
    std::string userId;
    std::string tableId;
    WIRE_RECORD(JoinTableResponce, data, metrics, userId, tableId)
};

}  // namespace LudoClassic
