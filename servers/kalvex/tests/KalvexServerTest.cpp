#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Events/FruitKinds.h"
#include "KalvexServer.h"
#include "KalvexTestClient.h"
#include "Scoring.h"
#include "servers/ServerLog.h"
#include "servers/ServerRunner.h"
#include "servers/TokenAuth.h"
#include "servers/VirtualServerClock.h"

namespace servers::kalvex {
namespace {

constexpr const char* kSecret = "kalvex-test-secret";
// A 90 s match plays in 9 s; a batch comes every 0.08 to 0.2 s.
constexpr double kTimeScale = 10;

std::int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::vector<std::int32_t> FruitsOf(const std::vector<std::int32_t>& batch) {
    std::vector<std::int32_t> fruits;
    std::copy_if(batch.begin(), batch.end(), std::back_inserter(fruits),
                 [](int kind) { return kind != Kalvex::kBombNumber; });
    return fruits;
}

// A Kalvex server on its own thread on loopback, with real clients.
class KalvexServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ServerLog::SetSink([this](std::string_view line) {
            std::lock_guard lock(logMutex_);
            log_.emplace_back(line);
        });
        runner_ = std::make_unique<ServerRunner>("kalvex", [](boost::asio::io_context& io) {
            return std::make_unique<KalvexServer>(io, KalvexServerConfig{kSecret, kTimeScale, 11});
        });
        port_ = runner_->Start("127.0.0.1", 0);
    }
    void TearDown() override {
        runner_->Stop();
        ServerLog::SetSink({});
    }

    static std::string Token(const std::string& userId, std::int64_t validFor = 3600) {
        return MintToken(kSecret, userId, UnixNow() + validFor);
    }

    std::unique_ptr<KalvexTestClient> Connect(const std::string& token) {
        return std::make_unique<KalvexTestClient>(port_, token);
    }

    std::unique_ptr<KalvexTestClient> SignedUp(const std::string& userId, int noOfPlayer) {
        auto client = Connect(Token(userId));
        EXPECT_TRUE(client->WaitConnected()) << client->Error();
        client->Send(SignupFor(userId, noOfPlayer));
        return client;
    }

    bool Logged(const std::string& part) {
        std::lock_guard lock(logMutex_);
        return std::any_of(log_.begin(), log_.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
    }

    std::unique_ptr<ServerRunner> runner_;
    std::uint16_t port_ = 0;
    std::mutex logMutex_;
    std::vector<std::string> log_;
};

struct HandshakeCase {
    const char* name;
    std::string token;
    const char* reason;
};

TEST_F(KalvexServerTest, HandshakeNeedsATokenOfThisServer) {
    const HandshakeCase cases[] = {
        {"missing", "", "missing token"},
        {"forged", MintToken("another secret", "ana", UnixNow() + 3600), "bad signature"},
        {"expired", Token("ana", -10), "token expired"},
        {"garbage", "not a token", "malformed token"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto client = Connect(c.token);
        EXPECT_FALSE(client->WaitConnected());
        EXPECT_NE(client->Error().find(c.reason), std::string::npos) << client->Error();
    }
    EXPECT_TRUE(Logged("refused connection"));

    // A sign-up for another account than the token's is refused.
    auto client = Connect(Token("ana"));
    ASSERT_TRUE(client->WaitConnected());
    client->Send(SignupFor("bob", 1));
    const auto popup = client->Expect<Kalvex::ShowPopupMain>("SHOW_POPUP_SOCKET_EVENT").data;
    EXPECT_FALSE(popup.isRedirectToPlatform);
    EXPECT_FALSE(popup.message.empty());
    EXPECT_EQ(client->Count("SIGNUP"), 0);
}

TEST_F(KalvexServerTest, RepeatedSignUpsAndHeartbeatsAreAnsweredAlike) {
    auto ana = SignedUp("ana", 2);
    ana->Send(SignupFor("ana", 2));
    const auto first = ana->Next("SIGNUP");
    const auto second = ana->Next("SIGNUP");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, *second);

    Kalvex::HeartBeatReq beat;
    beat.EVENT = std::string(Kalvex::EventsName::HEART_BEATS);
    beat.data.HEART_BEATS = beat.EVENT;
    ana->Send(beat);
    ASSERT_TRUE(ana->Next("HEART_BEATS"));
    // Answers come in order: by now a second seat would have shown.
    EXPECT_EQ(ana->Count("JOIN_TABLE"), 1);
    EXPECT_EQ(ana->Count("WAITING_PLAYER_TIMER"), 1);

    // Malformed requests change nothing and are logged.
    ana->SendText("not json");
    ana->SendText(R"({"EVENT":"CUT_FRUIT","data":{"Cut_Fruits":"all of them"}})");
    ana->SendText(R"({"EVENT":"POP_FRUITS\nkalvex || forged line","data":{}})");
    ana->Send(beat);
    ASSERT_TRUE(ana->Next("HEART_BEATS"));
    EXPECT_TRUE(Logged("dropped a cut of ana"));
    EXPECT_TRUE(Logged("dropped POP_FRUITS?kalvex || forged line of ana"));
    std::lock_guard lock(logMutex_);
    EXPECT_TRUE(std::none_of(log_.begin(), log_.end(), [](const std::string& l) { return l.find('\n') != l.npos; }));
}

TEST_F(KalvexServerTest, SoloMatchFromSignUpToResult) {
    auto ana = SignedUp("ana", 1);
    const auto signup = ana->Expect<Kalvex::SignupResponse>("SIGNUP").data;
    EXPECT_EQ(signup.id, "ana");
    EXPECT_FALSE(signup.reJoin);
    EXPECT_EQ(ana->Expect<Kalvex::JointableResponseMain>("JOIN_TABLE").data.userJoinData.size(), 1u);
    EXPECT_GT(ana->Expect<Kalvex::GameCountDown>("GAME_START_COUNT_DOWN").data.time, 0);
    EXPECT_EQ(ana->Expect<Kalvex::FruitStoreMain>("DEFAULT_FRUITS").data.defaultFruits.size(),
              Kalvex::kFruitKinds.size());

    int score = 0;
    for (int i = 0; i < 3; ++i) {
        const auto fruits = FruitsOf(ana->Expect<Kalvex::FruitDataSignleMain>("RANDOM_FRUITS_SINGLE").data.Fruits);
        ana->Send(CutRequest(fruits));
        score += CutPoints(static_cast<int>(fruits.size()));
        const auto removed = ana->Expect<Kalvex::RemoveFruitMain>("REMOVE_FRUITS").data;
        EXPECT_EQ(removed.score, score);
        EXPECT_EQ(removed.combo, ComboText(static_cast<int>(fruits.size())));
    }
    for (int life : {2, 1, 0}) {
        const auto batch = ana->Expect<Kalvex::FruitDataSignleMain>("RANDOM_FRUITS_SINGLE").data.Fruits;
        ana->Send(MissRequest(FruitsOf(batch).front()));
        EXPECT_EQ(ana->Expect<Kalvex::MissFruitMain>("MISS_FRUIT").data.life, life);
    }
    EXPECT_EQ(ana->Expect<Kalvex::GameOverMain>("GAMEOVER").data.final_score, score);
    const auto result = ana->Expect<Kalvex::WinningRootMain>("WINNER").data;
    EXPECT_EQ(result.userId, "ana");
    ASSERT_EQ(result.playerDetails.size(), 1u);
    EXPECT_EQ(result.playerDetails[0].final_score, score);
    EXPECT_TRUE(result.playerDetails[0].isWinner);
    EXPECT_EQ(ana->Count("RANDOM_FRUITS"), 0);
}

TEST_F(KalvexServerTest, TwoPlayerMatchSharesBatchesAndEndsWithAWinner) {
    auto ana = SignedUp("ana", 2);
    EXPECT_EQ(ana->Expect<Kalvex::PlayertimerMain>("WAITING_PLAYER_TIMER").data.timer, 30);
    auto bob = SignedUp("bob", 2);
    for (auto* player : {ana.get(), bob.get()}) {
        const auto join = player->Expect<Kalvex::JointableResponseMain>("JOIN_TABLE").data;
        if (join.userJoinData.size() == 1) {
            ASSERT_EQ(player->Expect<Kalvex::JointableResponseMain>("JOIN_TABLE").data.userJoinData.size(), 2u);
        }
        ASSERT_TRUE(player->Next("GAME_START_COUNT_DOWN"));
        ASSERT_TRUE(player->Next("DEFAULT_FRUITS"));
    }

    int anaScore = 0;
    for (int i = 0; i < 3; ++i) {
        const auto forAna = ana->Next("RANDOM_FRUITS");
        const auto forBob = bob->Next("RANDOM_FRUITS");
        ASSERT_TRUE(forAna && forBob);
        EXPECT_EQ(*forAna, *forBob);
        const auto fruits = FruitsOf(wire::Read<Kalvex::FruitDetailDataMain>(*forAna)->data.Fruits);
        for (int fruit : fruits) {
            ana->Send(CutRequest({fruit}));
            EXPECT_EQ(ana->Expect<Kalvex::RemoveFruitMain>("REMOVE_FRUITS").data.score, ++anaScore);
            EXPECT_EQ(bob->Expect<Kalvex::OpponentScoreResMain>("OPPONENT_SCORE").data.opponent_Score, anaScore);
        }
    }
    for (int life : {2, 1, 0}) {
        const auto batch = bob->Expect<Kalvex::FruitDetailDataMain>("RANDOM_FRUITS").data.Fruits;
        bob->Send(MissRequest(FruitsOf(batch).front()));
        EXPECT_EQ(bob->Expect<Kalvex::MissFruitMain>("MISS_FRUIT").data.life, life);
    }
    EXPECT_EQ(bob->Expect<Kalvex::GameOverMain>("GAMEOVER").data.final_score, 0);
    // Bob's game ended below Ana's score: the match is decided at once.
    for (auto* player : {ana.get(), bob.get()}) {
        const auto result = player->Expect<Kalvex::WinningRootMain>("WINNER").data;
        EXPECT_EQ(result.userId, "ana");
        ASSERT_EQ(result.playerDetails.size(), 2u);
        EXPECT_EQ(result.playerDetails[0].final_score, anaScore);
        EXPECT_EQ(result.playerDetails[0].amount, 18);
        EXPECT_EQ(result.playerDetails[1].user_Name, "bob name");
    }
}

TEST_F(KalvexServerTest, CuttingWhatWasNeverThrownScoresNothing) {
    auto eve = SignedUp("eve", 1);
    const auto batch = eve->Expect<Kalvex::FruitDataSignleMain>("RANDOM_FRUITS_SINGLE").data.Fruits;
    std::vector<std::int32_t> neverThrown;
    for (int kind = 0; kind < Kalvex::kKindCount; ++kind) {
        if (kind != Kalvex::kBombNumber && std::count(batch.begin(), batch.end(), kind) == 0) {
            neverThrown.push_back(kind);
        }
    }
    eve->Send(CutRequest(neverThrown));
    eve->Send(CutRequest({99}));
    for (int i = 0; i < 2; ++i) {
        const auto removed = eve->Expect<Kalvex::RemoveFruitMain>("REMOVE_FRUITS").data;
        EXPECT_EQ(removed.score, 0);
        EXPECT_EQ(removed.combo, "No combo");
    }
    eve->Send(CutRequest({FruitsOf(batch).front()}));
    EXPECT_EQ(eve->Expect<Kalvex::RemoveFruitMain>("REMOVE_FRUITS").data.score, 1);
    EXPECT_TRUE(Logged("refused cut"));
}

TEST_F(KalvexServerTest, PlayerWhoDropsOutRejoinsTheRunningMatch) {
    auto ana = SignedUp("ana", 2);
    auto bob = SignedUp("bob", 2);
    const auto batch = ana->Expect<Kalvex::FruitDetailDataMain>("RANDOM_FRUITS").data.Fruits;
    ana->Send(CutRequest({FruitsOf(batch).front()}));
    ASSERT_EQ(ana->Expect<Kalvex::RemoveFruitMain>("REMOVE_FRUITS").data.score, 1);
    const std::string tableId = ana->Expect<Kalvex::JointableResponseMain>("JOIN_TABLE").data.tableId;
    ana->Close();

    // The match waits for no one.
    const int bobBatches = bob->Count("RANDOM_FRUITS");
    ASSERT_TRUE(bob->PollUntil([&] { return bob->Count("RANDOM_FRUITS") >= bobBatches + 3; }));

    auto back = Connect(Token("ana"));
    ASSERT_TRUE(back->WaitConnected());
    auto signup = SignupFor("ana", 2);
    signup.data.tableId = tableId;
    back->Send(signup);
    EXPECT_TRUE(back->Expect<Kalvex::SignupResponse>("SIGNUP").data.reJoin);
    const auto state = back->Expect<Kalvex::RejoinMain>("USER_GAME_REJOINED").data.rejoinData;
    EXPECT_EQ(state.tableId, tableId);
    EXPECT_EQ(state.state, "ROUND_STARTED");
    EXPECT_EQ(state.life, 3);
    EXPECT_GT(state.rejoinCountDown, 0);
    ASSERT_EQ(state.playersDetail.size(), 2u);
    EXPECT_EQ(state.playersDetail[0].score, 1);
    ASSERT_TRUE(back->Next("DEFAULT_FRUITS"));
    EXPECT_TRUE(back->Next("RANDOM_FRUITS"));
}

TEST_F(KalvexServerTest, SecondConnectionOfAnAccountSendsTheFirstBackToThePlatform) {
    auto first = SignedUp("ana", 1);
    ASSERT_TRUE(first->Next("JOIN_TABLE"));
    auto second = SignedUp("ana", 1);
    EXPECT_TRUE(second->Expect<Kalvex::SignupResponse>("SIGNUP").data.reJoin);
    EXPECT_TRUE(first->Expect<Kalvex::ShowPopupMain>("SHOW_POPUP_SOCKET_EVENT").data.isRedirectToPlatform);
    EXPECT_TRUE(first->PollUntil([&] { return !first->IsConnected(); }));
    EXPECT_TRUE(second->Next("USER_GAME_REJOINED"));
}

TEST_F(KalvexServerTest, LeavingIsAnsweredToTheTable) {
    auto ana = SignedUp("ana", 2);
    auto bob = SignedUp("bob", 2);
    ASSERT_TRUE(ana->Next("RANDOM_FRUITS"));
    Kalvex::LeaveTableDataReq leave;
    leave.EVENT = std::string(Kalvex::EventsName::LEAVE_TABLE_RESPONSE);
    leave.data.userId = "ana";
    ana->Send(leave);
    EXPECT_EQ(ana->Expect<Kalvex::LeaveTableResponse>("LEAVE_TABLE_RESPONSE").data.userId, "ana");
    EXPECT_EQ(bob->Expect<Kalvex::LeaveTableResponse>("LEAVE_TABLE_RESPONSE").data.userId, "ana");
    EXPECT_EQ(bob->Expect<Kalvex::SingleWinnerMain>("SINGLE_WINNER").data.userId, "bob");
}

}  // namespace
}  // namespace servers::kalvex

namespace servers::kalvex {
namespace {

TEST(KalvexServerTeardown, DestroyingTheServerWithLiveSessionsAndAMatchLeavesNothingRunningOnIt) {
    // As for the Ludo server: destroyed while nothing runs its io_context,
    // whose closing work then runs (AddressSanitizer watches).
    ServerLog::SetSink([](std::string_view) {});
    boost::asio::io_context io;
    auto server = std::make_unique<KalvexServer>(io, KalvexServerConfig{kSecret, kTimeScale, 5});
    const std::uint16_t port = server->Start("127.0.0.1", 0);
    std::vector<std::unique_ptr<net::SocketIoClient>> players;
    std::vector<std::string> reasons;
    int answers = 0;
    for (const std::string userId : {"ana", "ben"}) {
        net::ClientOptions options;
        options.reconnection = false;
        options.auth = [userId] { return nlohmann::json{{"token", MintToken(kSecret, userId, UnixNow() + 3600)}}; };
        auto& player = players.emplace_back(
            std::make_unique<net::SocketIoClient>(io, "http://127.0.0.1:" + std::to_string(port), options));
        player->OnDisconnect([&](const std::string& reason) { reasons.push_back(reason); });
        player->On(std::string(Kalvex::EventsName::Response), [&](const net::Args&) { ++answers; });
        player->Emit(std::string(Kalvex::EventsName::Request), {wire::Write(SignupFor(userId, 2))});
    }
    const auto runUntil = [&](const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            io.restart();
            io.run_one_for(std::chrono::milliseconds(5));
        }
        return done();
    };
    ASSERT_TRUE(runUntil([&] { return answers >= 4; }));  // signed up, seated, counting down

    server.reset();
    ASSERT_TRUE(runUntil([&] { return reasons.size() == 2; }));
    EXPECT_EQ(reasons, (std::vector<std::string>{"io server disconnect", "io server disconnect"}));
    ServerLog::SetSink({});
}

// The server on a clock that the test moves, on the server's own thread.
TEST(KalvexServerOnInjectedClock, GameTimersFollowTheGivenClock) {
    ServerLog::SetSink([](std::string_view) {});
    VirtualServerClock clock;
    ServerRunner runner("kalvex", [&clock](boost::asio::io_context& io) {
        KalvexServerConfig config{kSecret, 1.0, 3};
        config.clock = &clock;
        return std::make_unique<KalvexServer>(io, config);
    });
    const auto port = runner.Start("127.0.0.1", 0);
    KalvexTestClient ana(port, MintToken(kSecret, "ana", UnixNow() + 3600));
    ASSERT_TRUE(ana.WaitConnected());
    ana.Send(SignupFor("ana", 2));
    ASSERT_TRUE(ana.Next("WAITING_PLAYER_TIMER"));

    const auto advance = [&](std::chrono::milliseconds by) { runner.RunOnServerThread([&] { clock.Advance(by); }); };
    advance(std::chrono::seconds(TableTimes::kPublicWaitSeconds) - std::chrono::milliseconds(1));
    Kalvex::HeartBeatReq beat;
    beat.EVENT = std::string(Kalvex::EventsName::HEART_BEATS);
    ana.Send(beat);
    ASSERT_TRUE(ana.Next("HEART_BEATS"));  // anything sent before it has arrived
    EXPECT_EQ(ana.Count("MATCH_NOT_FOUND"), 0);

    advance(std::chrono::milliseconds(1));
    EXPECT_FALSE(ana.Expect<Kalvex::MatchNotFoundMain>("MATCH_NOT_FOUND").data.isPrivateTable);
    ana.Close();
    runner.Stop();
    ServerLog::SetSink({});
}

}  // namespace
}  // namespace servers::kalvex
