/*
 * Describes a tie as one text, the current user and one entry per player. The entries carry no
 * `message` of their own, so they can't share the PlayerDetail record of the winner messages.
 */
#pragma once

// "TIE_GAME": the match ended in a tie.

#include <cstdint>
#include <string>
#include <vector>

#include "Events/EventMessage.h"
#include "wire/Record.h"

namespace Kalvex {

struct PlayerTiieDetails {
    std::string userId;
    std::int32_t final_score = 0;
    bool isWinner = false;
    std::string user_Name;
    std::string user_profile_pic;
    double amount = 0;
    WIRE_RECORD(PlayerTiieDetails, userId, final_score, isWinner, user_Name, user_profile_pic, amount)
};

struct Data {
    std::string message;
    std::string currentUser;
    std::vector<PlayerTiieDetails> playerDetails;
    WIRE_RECORD(Data, message, currentUser, playerDetails)
};

using TieResMain = EventMessage<Data>;

}  // namespace Kalvex
