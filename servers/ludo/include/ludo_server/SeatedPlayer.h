#pragma once
// One seat of a table: who sits there and how the match goes for them.

#include <string>

namespace ludo_server {

struct PlayerProfile {
    std::string userId;
    std::string username;
    std::string avatar;
};

struct SeatedPlayer {
    PlayerProfile profile;
    bool isBot = false;
    bool left = false;  // left the table or missed too many turns: out of the match
    int missedTurns = 0;
    int movesLeft = 0;  // NUMBER: numbers of the list not yet played
};

}  // namespace ludo_server
