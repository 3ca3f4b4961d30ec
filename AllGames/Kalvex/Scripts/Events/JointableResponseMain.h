/*
 * Describes a table to a client that joins it: its id, one entry per seated player and the details
 * of a private table. The smaller records nest in JointableData, which EventMessage wraps as
 * "data".
 */
#pragma once

// "JOIN_TABLE": the table and its seated players.

#include <cstdint>
#include <string>
#include <vector>

#include "Events/EventMessage.h"
#include "wire/Record.h"

namespace Kalvex {

struct UserJoinDatum {
    std::int32_t seatIndex = 0;
    std::string userId;
    std::string username;
    std::string profilePic;
    std::int32_t score = 0;
    WIRE_RECORD(UserJoinDatum, seatIndex, userId, username, profilePic, score)
};

struct PrivateTableInfo {
    std::string code;
    std::string link;
    bool isHost = false;
    std::string message;
    WIRE_RECORD(PrivateTableInfo, code, link, isHost, message)
};

struct JointableData {
    std::string tableId;
    std::vector<UserJoinDatum> userJoinData;
    bool isPrivateTable = false;
    bool isReconnect = false;
    // Present for public tables too; by default it holds empty texts and isHost false, so check
    // isPrivateTable first.
    PrivateTableInfo privateTableInfo;
    WIRE_RECORD(JointableData, tableId, userJoinData, isPrivateTable, isReconnect, privateTableInfo)
};

using JointableResponseMain = EventMessage<JointableData>;

}  // namespace Kalvex
