#pragma once

// "BATTLE_FINISH" push: the result board. The payload repeats itself under its
// own `data`, unread and boxed.

#include <cstdint>
#include <string>
#include <vector>

#include "wire/Box.h"
#include "wire/Record.h"

namespace LudoClassic {

struct Player {
    std::string userId;
    std::string username;
    std::int32_t seatIndex = 0;
    bool isPlaying = false;
    std::string avatar;
    std::int32_t score = 0;
    double winAmount = 0;
    std::string winType;
    WIRE_RECORD(Player, userId, username, seatIndex, isPlaying, avatar, score, winAmount, winType)
};

struct Payload {
    std::vector<Player> players;
    WIRE_RECORD(Payload, players)
};

struct BattleFinishData {
    std::string en;
    wire::Box<BattleFinishData> data;
    std::string showResultOnAlert;
    Payload payload;
    WIRE_RECORD(BattleFinishData, en, data, showResultOnAlert, payload)
};

struct BattleFinish {
    BattleFinishData data;
    WIRE_RECORD(BattleFinish, data)
};

}  // namespace LudoClassic
