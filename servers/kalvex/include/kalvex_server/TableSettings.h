#pragma once

#include <string>

namespace servers::kalvex {

// A player as the sign-up introduced them.
struct PlayerProfile {
    std::string userId;
    std::string userName;
    std::string profilePic;
    bool isHost = false;  // created the private table
};

// What a table is for, taken from the first player's sign-up. Players only
// share a table when these match (see Lobby::QueueKey).
struct TableSettings {
    int seats = 1;  // 2 for a two-player match, 1 for solo
    std::string lobbyId;
    std::string gameId;
    double entryFee = 0;
    double winningAmount = 0;
    bool isPrivate = false;
    // An opponent bot takes the empty seat of a public two-player table when
    // no one comes in time (the lobby catalogue says whether a lobby allows it).
    bool useBots = false;
    std::string privateCode;
};

}  // namespace servers::kalvex
