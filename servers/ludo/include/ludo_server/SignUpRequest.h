#pragma once
// A "SIGNUP" as the server uses it, read from either form the client sends:
// the host's (`SignRequestSDk`) or a run without host (`SignRequest`).

#include <string>
#include <string_view>

#include "base/Result.h"
#include "ludo_server/LudoVariant.h"
#include "ludo_server/SeatedPlayer.h"

namespace ludo_server {

struct SignUpRequest {
    PlayerProfile player;
    LudoVariant variant = LudoVariant::Number;
    int maxPlayers = 4;
    std::string lobbyId;
    std::string gameModeId;
    double entryFee = 0.0;
    double winningAmount = 0.0;
    bool useBots = false;
    bool isPrivate = false;
    std::string privateCode;
    bool isRematch = false;
    bool isHost = false;

    static constexpr int kFewestPlayers = 2;
    static constexpr int kMostPlayers = 4;

    // The request, or why it cannot be served.
    static base::Result<SignUpRequest> Parse(std::string_view text);
};

}  // namespace ludo_server
