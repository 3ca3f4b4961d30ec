/*
 * Holds the player, the lobby and the stakes of a sign-up, written as one object under `data`.
 */
#pragma once

// "SIGNUP" request of a developer run without the host.

#include <cstdint>
#include <string>

#include "wire/Record.h"

namespace LudoClassic {

struct SignRequestData {
    std::string lobbyId;
    // A whole number here, as is `entryFee`; SignRequestDataSDK sends both as text.
    std::int32_t winning_amount = 0;
    std::string username;
    std::string userId;
    std::int32_t maxPlayer = 0;
    std::string userProfile;
    std::int32_t entryFee = 0;
    std::string gameType;
    WIRE_RECORD(SignRequestData, lobbyId, winning_amount, username, userId, maxPlayer, userProfile, entryFee, gameType)
};

struct SignRequest {
    SignRequestData data;
    WIRE_RECORD(SignRequest, data)
};

}  // namespace LudoClassic
