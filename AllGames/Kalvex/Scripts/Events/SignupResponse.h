#pragma once

// "SIGNUP" answer: the own user id, and whether a running table resumes.

#include <cstdint>
#include <string>

#include "Events/EventMessage.h"
#include "wire/Record.h"

namespace Kalvex {

struct SignResponseData {
    std::string id;
    std::string username;
    std::string profilePic;
    std::string tableId;
    std::string socketid;
    std::string gameId;
    std::string lobbyId;
    std::int32_t isPlay = 0;
    bool reJoin = false;
    WIRE_RECORD(SignResponseData, id, username, profilePic, tableId, socketid, gameId, lobbyId, isPlay, reJoin)
};

using SignupResponse = EventMessage<SignResponseData>;

}  // namespace Kalvex
