/*
 * Holds the sign-up fields as one flat object under `data`. A field left unset is still written,
 * with its initial value.
 */
#pragma once

// "SIGNUP" request of a run under the host. Amounts travel as decimal text
// (wire::ShortestDecimal).

#include <cstdint>
#include <string>

#include "wire/Record.h"

namespace LudoClassic {

struct SignRequestDataSDK {
    std::string acessToken;
    std::int32_t minPlayer = 0;
    std::int32_t maxPlayer = 0;
    std::string lobbyId;
    std::string gameId;
    std::string userId;
    std::string username;
    std::string userProfile;
    // Text, not a number, so the caller converts first: 10.0 goes out as "10" and a
    // `winningAmount` of 18.5 as "18.5".
    std::string entryFee;
    std::string winningAmount;
    bool isUseBot = false;
    bool isFTUE = false;
    std::string deviceId;
    std::string gameType;
    std::string projectType;
    std::string gameModeId;
    std::string gameModeName;
    bool isPrivateTable = false;
    std::string privateTableCode;
    bool isPrivateTableRematch = false;
    bool isHost = false;
    // The names listed here become the JSON keys, in this order, so renaming a field changes the
    // request text.
    WIRE_RECORD(SignRequestDataSDK, acessToken, minPlayer, maxPlayer, lobbyId, gameId, userId, username, userProfile,
                entryFee, winningAmount, isUseBot, isFTUE, deviceId, gameType, projectType, gameModeId, gameModeName,
                isPrivateTable, privateTableCode, isPrivateTableRematch, isHost)
};

struct SignRequestSDk {
    SignRequestDataSDK data;
    WIRE_RECORD(SignRequestSDk, data)
};

}  // namespace LudoClassic
