#pragma once

#include <string>
#include <vector>

#include "kalvex_server/Batch.h"
#include "kalvex_server/MatchResult.h"
#include "kalvex_server/TableSettings.h"

namespace servers::kalvex {

// A seated player as the table messages show them.
struct PlayerLine {
    int seatIndex = 0;
    PlayerProfile profile;
    int score = 0;
    std::string status;  // "PLAYING", "GAME_OVER", "LEFT"; shown on a rejoin
};

// One player's line of a result.
struct ResultLine {
    PlayerProfile profile;
    int score = 0;
    bool isWinner = false;
    double amount = 0;
    std::string message;
};

// What a rejoining player is told about the table.
struct RejoinState {
    std::string tableId;
    int seatIndex = 0;
    int activePlayers = 0;
    int remainingTimer = 0;  // seconds left of the current stage
    int life = 0;
    std::string state;  // a name of the table states
    std::vector<PlayerLine> players;
    int rejoinCountDown = 0;
};

// Builds the complete text of every message the server sends, from the fruit
// game's wire records.
class TableMessages {
public:
    static std::string SignUp(const PlayerProfile& player, const std::string& socketId, const std::string& tableId,
                              const std::string& gameId, const std::string& lobbyId, bool reJoin);
    static std::string JoinTable(const std::string& tableId, const std::vector<PlayerLine>& players,
                                 const TableSettings& settings, bool recipientIsHost, bool isReconnect);
    static std::string WaitingTimer(int seconds, bool isPrivate);
    static std::string MatchNotFound(bool isPrivate);
    static std::string CountDown(const std::string& tableId, int seconds);
    static std::string DefaultFruits();
    static std::string Fruits(const Batch& batch, bool solo);
    static std::string RemoveFruits(int score, const std::string& combo);
    static std::string OpponentScore(int score);
    static std::string MissFruit(int life);
    static std::string GameOver(const PlayerProfile& player, int score, const std::string& message);
    static std::string Result(ResultKind kind, const std::string& winnerId, const std::vector<ResultLine>& lines,
                              const std::string& recipientId);
    static std::string Rejoined(const RejoinState& state);
    static std::string Popup(const std::string& message, const std::string& frMessage, bool redirectToPlatform);
    static std::string LeaveTable(const std::string& userId, const std::string& tableId, int seatIndex);
    static std::string HeartBeat();
};

}  // namespace servers::kalvex
