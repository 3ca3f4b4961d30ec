#pragma once

// The answer to "SIGNUP" and "RECONNECTION". Its records live in the holder
// SignUpResponceClass because `Metrics`, `PlayerInfo` and the others name
// different shapes elsewhere. The holder is a namespace, as it has no members
// of its own (and clang cannot default-construct records nested in a class
// from within that class's comparisons).
//
// `data` is maybe-absent: an answer without it (the server refusing the
// player) reads with `data` empty, and the consumers check before use.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ModelCLass/Metrics.h"
#include "wire/Free.h"
#include "wire/Record.h"

namespace LudoClassic {

namespace SignUpResponceClass {

using Metrics = MetricsRecord<std::int64_t>;

struct PlayerInfo {
    std::int32_t seatIndex = 0;
    std::string userId;
    std::string username;
    std::string avatar;
    std::vector<std::int32_t> tokenDetails;
    std::int32_t score = 0;
    std::int32_t missedTurnCount = 0;
    std::int32_t highestToken = 0;
    std::int32_t remainingTimer = 0;
    WIRE_RECORD(PlayerInfo, seatIndex, userId, username, avatar, tokenDetails, score, missedTurnCount, highestToken,
                remainingTimer)
};

struct UserTurnDetails {
    std::int32_t currentTurnSeatIndex = 0;
    bool isExtraTurn = false;
    float remainingTimer = 0;
    bool isExtraTime = false;
    std::int32_t diceValue = 0;
    bool isDiceAnimated = false;
    WIRE_RECORD(UserTurnDetails, currentTurnSeatIndex, isExtraTurn, remainingTimer, isExtraTime, diceValue,
                isDiceAnimated)
};

struct PrivateTableInfo {
    std::string code;
    std::string link;
    bool isHost = false;
    std::string message;
    WIRE_RECORD(PrivateTableInfo, code, link, isHost, message)
};

struct SignUpResponceData {
    bool isAbleToReconnect = false;
    std::string roomName;
    std::int32_t activePlayer = 0;
    std::int32_t numberOfPlayers = 0;
    std::string tableState;
    std::vector<wire::Free> leftPlayerInfo;
    std::vector<PlayerInfo> playerInfo;
    std::int32_t movesLeft = 0;
    std::int32_t thisPlayerSeatIndex = 0;
    std::vector<std::int32_t> playerMoves;
    UserTurnDetails userTurnDetails;
    std::int32_t turnTimer = 0;
    std::int32_t extraTimer = 0;
    std::int32_t gameTimer = 0;
    double mainGameTimer = 0;
    bool isSix = false;
    std::int32_t sixCount = 0;
    std::int32_t userTurnCount = 0;
    std::string gameType;
    bool isPrivateTable = false;
    PrivateTableInfo privateTableInfo;
    std::int32_t maxPlayerCount = 0;
    WIRE_RECORD(SignUpResponceData, isAbleToReconnect, roomName, activePlayer, numberOfPlayers, tableState,
                leftPlayerInfo, playerInfo, movesLeft, thisPlayerSeatIndex, playerMoves, userTurnDetails, turnTimer,
                extraTimer, gameTimer, mainGameTimer, isSix, sixCount, userTurnCount, gameType, isPrivateTable,
                privateTableInfo, maxPlayerCount)
};

struct SignUpResponce {
    std::optional<SignUpResponceData> data;
    Metrics metrics;
    std::string userId;
    std::string tableId;
    WIRE_RECORD(SignUpResponce, data, metrics, userId, tableId)
};

}  // namespace SignUpResponceClass

// The answer is used so widely that it deserves its short name.
using SignUpResponce = SignUpResponceClass::SignUpResponce;

}  // namespace LudoClassic
