#pragma once
// The launch configuration's values that both games' "SIGNUP" requests carry,
// already in the form they are sent in: Ludo writes amounts as their shortest
// decimal text, the fruit game its fee and coordinates in the general number
// format. Each game copies them into its own request
// record under its own keys; this keeps the one mapping in one place.

#include <cstdint>
#include <string>

#include "SDKConfiguration.h"

namespace MGPSDK {

struct SignUpFields {
    std::string accessToken;
    std::string projectType;
    std::int32_t minPlayer = 0;
    std::int32_t noOfPlayer = 0;  // Ludo maxPlayer; fruit noOfPlayer and maximumSeat
    std::string lobbyId;
    std::string gameModeId;
    std::string gameModeName;  // Ludo gameType and gameModeName
    bool isUseBot = false;
    bool isFTUE = false;
    std::string ludoEntryFee;
    std::string ludoWinningAmount;
    std::string fruitEntryFee;
    double fruitWinningAmount = 0;
    bool isPrivateTable = false;
    std::string privateTableCode;
    bool isHost = false;
    std::string gameId;
    std::string userId;
    std::string userName;
    std::string profilePic;
    std::string fruitLatitude;
    std::string fruitLongitude;

    static SignUpFields From(const SDKConfig& config);
};

}  // namespace MGPSDK
