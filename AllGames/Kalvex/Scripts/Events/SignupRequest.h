/*
 * Builds the sign-up message as an envelope of `EVENT` and one flat record of user, lobby, table
 * and place. The field lists fix the order in which the keys are written.
 */
#pragma once

// "SIGNUP" request. `entryFee`, `latitude` and `longitude` are numbers sent as
// text in the general number format (wire::GeneralNumber); `winningAmount`
// stays a number.

#include <cstdint>
#include <string>

#include "wire/Record.h"

namespace Kalvex {

struct SignupRequestData {
    std::string userId;
    std::string lobbyId;
    std::string gameId;
    std::string entryFee;
    std::string accessToken;
    std::int32_t minPlayer = 0;
    std::int32_t noOfPlayer = 0;
    std::int32_t maximumSeat = 0;
    // A double, so it goes out unquoted: 18.5 is written as 18.5, while an `entryFee` of 10 is
    // written as "10".
    double winningAmount = 0;
    bool isUseBot = false;
    std::string moneyMode;
    std::int32_t totalRound = 0;
    std::string userName;
    std::string profilePic;
    bool isFTUE = false;
    std::string latitude;
    std::string longitude;
    std::string projectType;
    std::string gameModeId;
    bool isPrivateTable = false;
    std::string privateTableCode;
    bool isPrivateTableRematch = false;
    bool isHost = false;
    std::string tableId;
    // Fields left unset are still written, as "", 0 or false, so a forgotten value shows up as an
    // empty one.
    WIRE_RECORD(SignupRequestData, userId, lobbyId, gameId, entryFee, accessToken, minPlayer, noOfPlayer, maximumSeat,
                winningAmount, isUseBot, moneyMode, totalRound, userName, profilePic, isFTUE, latitude, longitude,
                projectType, gameModeId, isPrivateTable, privateTableCode, isPrivateTableRematch, isHost, tableId)
};

struct SignupRequest {
    std::string EVENT;
    SignupRequestData data;
    WIRE_RECORD(SignupRequest, EVENT, data)
};

}  // namespace Kalvex
