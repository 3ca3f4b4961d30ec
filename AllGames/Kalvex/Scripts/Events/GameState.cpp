/*
 * Turns table states into their names and back through a single array, so both directions agree as
 * long as its order follows the enum's values.
 */
#include "Events/GameState.h"

#include <array>
#include <cstddef>

namespace Kalvex {

namespace {

// Indexed by the state's value.
constexpr std::array<std::string_view, 6> kStateNames = {
    "NONE", "ROUND_TIMER_STARTED", "ROUND_STARTED", "WAITING_FOR_PLAYERS", "GAME_FINISHED", "WINNER",
};

}  // namespace

std::string_view GameStateName(GameState state) {
    // A negative value becomes a huge index in this cast, so the one upper bound check covers both
    // ends: -1 and 6 both give an empty name.
    const auto index = static_cast<std::size_t>(state);
    return index < kStateNames.size() ? kStateNames[index] : std::string_view{};
}

std::optional<GameState> GameStateFromName(std::string_view name) {
    for (std::size_t i = 0; i < kStateNames.size(); ++i) {
        // The position is the state's value: "ROUND_STARTED" is found at 2.
        if (kStateNames[i] == name)
            return static_cast<GameState>(i);
    }
    return std::nullopt;
}

}  // namespace Kalvex
