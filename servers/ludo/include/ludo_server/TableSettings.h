#pragma once
// What a table is (from the sign-up that opened it) and how long things take
// there. Durations are game time; the server clock scales them.

#include <chrono>
#include <string>

#include "ludo_server/LudoVariant.h"

namespace ludo_server {

using GameDuration = std::chrono::milliseconds;

struct TableSettings {
    LudoVariant variant = LudoVariant::Number;
    int maxPlayers = 4;
    std::string lobbyId;
    std::string gameModeId;      // echoed to the client as `gameType`
    double winningAmount = 0.0;  // shared by the winners
    bool useBots = false;
    bool isPrivate = false;
    std::string privateCode;
    // The host of a private table; empty: whoever sits down first (a rematch
    // keeps the host of the match it follows).
    std::string hostUserId;
};

struct TableTimings {
    int turnSeconds = 10;
    int extraSeconds = 5;
    int startCountdownSeconds = 5;
    int matchClockSeconds = 300;                             // DICE only
    GameDuration botFillWait{std::chrono::seconds(8)};       // before bots take the empty seats
    GameDuration publicTableWait{std::chrono::seconds(60)};  // then a table without bots is cancelled
    GameDuration privateTableWait{std::chrono::seconds(180)};
    GameDuration botThinkMin{std::chrono::milliseconds(700)};
    GameDuration botThinkMax{std::chrono::milliseconds(1600)};
    GameDuration diceRoll{std::chrono::milliseconds(1000)};     // the dice animation, before a pass
    GameDuration moveStep{std::chrono::milliseconds(250)};      // one box of a token's walk
    GameDuration moveSettle{std::chrono::milliseconds(400)};    // after the walk, before the next turn
    GameDuration spentNumber{std::chrono::milliseconds(1200)};  // a NUMBER turn with nothing to move
    GameDuration tieBreakShow{std::chrono::seconds(8)};         // the board replays the tie first
    GameDuration finishedTableKept{std::chrono::seconds(60)};   // for late rejoins and rematches
};

}  // namespace ludo_server
