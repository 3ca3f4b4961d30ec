// The costs a receiver and a sender pay per message: reading a turn start
// push, reading a four-player sign-up answer with 24 moves, writing a
// sign-up request. The goal is well under 20 microseconds each.

#include <benchmark/benchmark.h>

#include <string>

#include "Events/KalvexWire.h"
#include "ModelCLass/LudoWire.h"

namespace {

using namespace LudoClassic;

std::string TurnStartPush() {
    UserTimeStart turn;
    turn.data.en = "USER_TURN_START";
    turn.data.startTurnSeatIndex = 2;
    turn.data.diceValue = 5;
    turn.data.movesLeft = 17;
    turn.data.userTurnCount = 7;
    for (int seat = 0; seat < 4; ++seat)
        turn.data.tokenPosition.push_back({seat, {0, 12 + seat, 33, 56}});
    return PushEnvelope::Wrap(LudoNumberEventList::USER_TURN_START, turn);
}

std::string FourPlayerSignUpAnswer() {
    SignUpResponce answer;
    auto& data = answer.data.emplace();
    data.roomName = "64f1c2a9e8d7b6a5f4e3d2c1";
    data.numberOfPlayers = 4;
    data.tableState = "PLAYING";
    data.thisPlayerSeatIndex = 1;
    for (int seat = 0; seat < 4; ++seat) {
        SignUpResponceClass::PlayerInfo player;
        player.seatIndex = seat;
        const std::string digit(1, static_cast<char>('0' + seat));
        player.userId = "user-5f0c2a9e8d1b4c3a-";
        player.userId += digit;
        player.username = "Player ";
        player.username += digit;
        player.avatar = "https://avatars.example/";
        player.avatar += digit;
        player.avatar += ".png";
        player.tokenDetails = {0, 7 * seat, 14, 56};
        player.score = 40 + seat;
        data.playerInfo.push_back(player);
    }
    for (int move = 0; move < 24; ++move)
        data.playerMoves.push_back(1 + move % 6);
    data.userTurnDetails = {2, false, 11.5f, false, 4, true};
    data.turnTimer = 15;
    data.extraTimer = 10;
    data.mainGameTimer = 287.25;
    data.gameType = "64f1c2a9e8d7b6a5f4e3d2c2";
    data.maxPlayerCount = 4;
    answer.metrics = {"5f0c2a9e-8d1b-4c3a-9e7f-1a2b3c4d5e6f", "1766448000123", "", 1766448000456, "1.2", "", 101, ""};
    answer.userId = "user-1-5f0c2a9e8d1b4c3a";
    answer.tableId = "64f1c2a9e8d7b6a5f4e3d2c1";
    return wire::Write(answer);
}

SignRequestSDk SignUpRequest() {
    SignRequestSDk request;
    SignRequestDataSDK& data = request.data;
    data.acessToken = "eyJhbGciOiJIUzI1NiJ9.eyJ1c2VySWQiOiJ1c2VyLTEifQ.c2lnbmF0dXJlLXNpZ25hdHVyZQ";
    data.minPlayer = 2;
    data.maxPlayer = 4;
    data.lobbyId = "64f1c2a9e8d7b6a5f4e3d2c1";
    data.gameId = "64f1c2a9e8d7b6a5f4e3d2c3";
    data.userId = "user-1-5f0c2a9e8d1b4c3a";
    data.username = "Player 1";
    data.userProfile = "https://avatars.example/1.png";
    data.entryFee = wire::ShortestDecimal(10);
    data.winningAmount = wire::ShortestDecimal(18.5);
    data.isUseBot = true;
    data.deviceId = "device-0f1e2d3c4b5a";
    data.gameType = "NUMBER";
    data.projectType = "mgp";
    data.gameModeId = "64f1c2a9e8d7b6a5f4e3d2c2";
    data.gameModeName = "NUMBER";
    return request;
}

void BM_ReadUserTurnStartPush(benchmark::State& state) {
    const std::string text = TurnStartPush();
    for (auto _ : state) {
        auto push = PushEnvelope::Open(text);
        auto turn = push->Read<UserTimeStart>();
        benchmark::DoNotOptimize(turn);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadUserTurnStartPush);

void BM_ReadFourPlayerSignUpResponce(benchmark::State& state) {
    const std::string text = FourPlayerSignUpAnswer();
    for (auto _ : state) {
        auto answer = wire::Read<SignUpResponce>(text);
        benchmark::DoNotOptimize(answer);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadFourPlayerSignUpResponce);

void BM_WriteSignUpRequest(benchmark::State& state) {
    const SignRequestSDk request = SignUpRequest();
    for (auto _ : state) {
        std::string text = wire::Write(request);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_WriteSignUpRequest);

void BM_ReadKalvexRandomFruits(benchmark::State& state) {
    Kalvex::FruitDetailDataMain batch;
    batch.EVENT = Kalvex::EventsName::RANDOM_FRUITS;
    batch.data.Fruits = {0, 3, 8, 5, 2};
    batch.data.Spawn_point = {0, 1, 2, 3, 4};
    const std::string text = wire::Write(batch);
    for (auto _ : state) {
        auto message = Kalvex::MessageEnvelope::Open(text);
        auto fruits = message->Read<Kalvex::FruitDetailDataMain>();
        benchmark::DoNotOptimize(fruits);
    }
}
BENCHMARK(BM_ReadKalvexRandomFruits);

}  // namespace
