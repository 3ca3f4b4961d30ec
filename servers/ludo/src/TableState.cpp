/*
 * Gives each table state the fixed text that the sign-up answer carries as tableState; the views
 * point at string literals, so callers can keep them without copying.
 */
#include "ludo_server/TableState.h"

namespace ludo_server {

std::string_view TableStateName(TableState state) {
    switch (state) {
        case TableState::WaitingForPlayers:
            return "WAITING_FOR_PLAYERS";
        case TableState::PrivateWaitForPlayers:
            return "PRIVATE_TABLE_WAIT_FOR_PLAYERS";
        case TableState::GameTimerStarted:
            return "GAME_TIMER_STARTED";
        case TableState::Playing:
            return "PLAYING";
        case TableState::WinnerDeclared:
            return "WINNER_DECLARED";
        case TableState::Cancelled:
            return "CANCELLED";
    }
    return "";
}

}  // namespace ludo_server
