#pragma once
// The life of a table, named on the wire by its state texts.

#include <string_view>

namespace ludo_server {

enum class TableState {
    WaitingForPlayers,      // public table filling up
    PrivateWaitForPlayers,  // private table waiting for the host's friends
    GameTimerStarted,       // full; the start count-down runs
    Playing,
    WinnerDeclared,  // over; kept a while for late rejoins and rematches
    Cancelled,       // never started (not enough players); about to go
};

std::string_view TableStateName(TableState state);

}  // namespace ludo_server
