#pragma once

// The table states a rejoin reports in RejoinData.state, compared by name.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Kalvex {

enum class GameState : std::int32_t {
    NONE = 0,
    ROUND_TIMER_STARTED = 1,
    ROUND_STARTED = 2,
    WAITING_FOR_PLAYERS = 3,
    GAME_FINISHED = 4,
    WINNER = 5,
};

// "ROUND_STARTED" and so on; empty for a value outside the list.
std::string_view GameStateName(GameState state);

// The state of that exact, case-sensitive name, if any.
std::optional<GameState> GameStateFromName(std::string_view name);

}  // namespace Kalvex
