/*
 * Models the resumed table as nested records: `data` holds one `rejoinData`, which holds the
 * table's own values and a list of PlayersDetail, each with its Profile inside. Data flows by key
 * name through the WIRE_RECORD lists.
 */
#pragma once

// "USER_GAME_REJOINED": the state of a running table after a reconnect.
// `state` is one of the GameState names.

#include <cstdint>
#include <string>
#include <vector>

#include "Events/EventMessage.h"
#include "wire/Record.h"

namespace Kalvex {

struct Profile {
    std::string userId;
    std::string username;
    std::string profilePic;
    WIRE_RECORD(Profile, userId, username, profilePic)
};

struct PlayersDetail {
    Profile profile;
    std::int32_t seatIndex = 0;
    std::int32_t score = 0;
    std::string userStatus;
    WIRE_RECORD(PlayersDetail, profile, seatIndex, score, userStatus)
};

struct RejoinData {
    std::string tableId;
    std::int32_t seatIndex = 0;
    std::int32_t activePlayers = 0;
    std::int32_t remainingTimer = 0;
    std::int32_t life = 0;
    std::string state;
    std::string tableState;
    std::vector<PlayersDetail> playersDetail;
    std::int32_t rejoinCountDown = 0;
    bool reconnect = false;
    WIRE_RECORD(RejoinData, tableId, seatIndex, activePlayers, remainingTimer, life, state, tableState, playersDetail,
                rejoinCountDown, reconnect)
};

// Mirrors the extra level on the wire. Without it the keys inside `rejoinData` would count as
// missing and read as zero values.
struct RejoinDetils {
    RejoinData rejoinData;
    WIRE_RECORD(RejoinDetils, rejoinData)
};

using RejoinMain = EventMessage<RejoinDetils>;

}  // namespace Kalvex
