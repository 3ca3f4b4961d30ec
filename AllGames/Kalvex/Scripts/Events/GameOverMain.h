/*
 * Carries one player's final score together with the name and picture needed to show it, as the
 * "data" part of an EventMessage.
 */
#pragma once

// "GAMEOVER": the own lives are spent.

#include <cstdint>
#include <string>

#include "Events/EventMessage.h"
#include "wire/Record.h"

namespace Kalvex {

struct GameOverData {
    std::string message;
    std::string userId;
    std::int32_t final_score = 0;
    std::string user_Name;
    std::string user_profile_pic;
    WIRE_RECORD(GameOverData, message, userId, final_score, user_Name, user_profile_pic)
};

using GameOverMain = EventMessage<GameOverData>;

}  // namespace Kalvex
