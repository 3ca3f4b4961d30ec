#pragma once

// "WINNER" and "SINGLE_WINNER": the match result, one entry per player.

#include <cstdint>
#include <string>
#include <vector>

#include "Events/EventMessage.h"
#include "wire/Record.h"

namespace Kalvex {

struct PlayerDetail {
    std::string message;
    std::string userId;
    std::int32_t final_score = 0;
    bool isWinner = false;
    std::string user_Name;
    std::string user_profile_pic;
    double amount = 0;
    WIRE_RECORD(PlayerDetail, message, userId, final_score, isWinner, user_Name, user_profile_pic, amount)
};

struct WinningData {
    std::string userId;
    std::vector<PlayerDetail> playerDetails;
    WIRE_RECORD(WinningData, userId, playerDetails)
};

using WinningRootMain = EventMessage<WinningData>;

// The single-winner form: a leading `message` ("Game Tie" marks a tie).
using SinglePlayerDetail = PlayerDetail;

struct SingleWinnerData {
    std::string message;
    std::string userId;
    std::vector<SinglePlayerDetail> playerDetails;
    WIRE_RECORD(SingleWinnerData, message, userId, playerDetails)
};

using SingleWinnerMain = EventMessage<SingleWinnerData>;

}  // namespace Kalvex
