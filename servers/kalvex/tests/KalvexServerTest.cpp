/*
 * Plays against a running Kalvex server over loopback sockets and checks what clients receive and
 * what is logged. The first fixture speeds up time and uses a typed client for whole matches,
 * rejoining and leaving. The tests after it build their own server to check starting, teardown,
 * the connection limit and timers on a virtual clock. The last fixture sends hand-written packets
 * to check rates, malformed requests and sign-up amounts. Tests replace the process-wide log sink
 * and put an empty one back when they end.
 */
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
#include "KalvexTestClient.h"
#include "RawSocketIoPeer.h"
#include "base/UnixTime.h"
#include "kalvex_server/KalvexServer.h"
#include "kalvex_server/PlayerMatch.h"
#include "kalvex_server/Scoring.h"
#include "servers/ServerLog.h"
#include "servers/ServerRunner.h"
#include "servers/ServerSecret.h"
#include "servers/SignUpLimits.h"
#include "servers/TokenAuth.h"
#include "servers/VirtualServerClock.h"

namespace servers::kalvex {
namespace {

// Server and test sign tokens with the same secret; a token minted with another one must fail the
// handshake.
constexpr const char* kSecret = "kalvex-test-secret";
// A 90 s match plays in 9 s; a batch comes every 0.08 to 0.2 s.
constexpr double kTimeScale = 10;

// Tokens expire by wall time, also in the tests that give the server a virtual clock.
std::int64_t UnixNow() { return base::UnixSecondsNow(); }

// Leaves out the bomb and keeps the order and any duplicates, so the result can be sent as a cut
// without striking the bomb.
std::vector<std::int32_t> FruitsOf(const std::vector<std::int32_t>& batch) {
    std::vector<std::int32_t> fruits;
    std::copy_if(batch.begin(), batch.end(), std::back_inserter(fruits),
                 [](int kind) { return kind != Kalvex::kBombNumber; });
    return fruits;
}

// A Kalvex server on its own thread on loopback, with real clients.
class KalvexServerTest : public ::testing::Test {
protected:
    // The sink is set before the server starts, so lines logged during the start are kept as well.
    // It can be called from the server's thread, hence the lock.
    void SetUp() override {
        ServerLog::SetSink([this](std::string_view line) {
            std::lock_guard lock(logMutex_);
            log_.emplace_back(line);
        });
        runner_ = std::make_unique<ServerRunner>("kalvex", [](boost::asio::io_context& io) {
            return std::make_unique<KalvexServer>(io, KalvexServerConfig{kSecret, kTimeScale, 11});
        });
        // Port 0 lets the system pick a free port, so tests running side by side do not collide.
        port_ = runner_->Start("127.0.0.1", 0).value();
    }
    // The server stops before the sink is replaced, because the sink writes to members of this
    // fixture.
    void TearDown() override {
        runner_->Stop();
        ServerLog::SetSink({});
    }

    // A negative validFor gives a token that has already expired.
    static std::string Token(const std::string& userId, std::int64_t validFor = 3600) {
        return MintToken(kSecret, userId, UnixNow() + validFor);
    }

    std::unique_ptr<KalvexTestClient> Connect(const std::string& token) {
        return std::make_unique<KalvexTestClient>(port_, token);
    }

    // Uses EXPECT because ASSERT cannot return from a function with a result. After a failed
    // connection the caller still gets the client, and its own checks fail next.
    std::unique_ptr<KalvexTestClient> SignedUp(const std::string& userId, int noOfPlayer) {
        auto client = Connect(Token(userId));
        EXPECT_TRUE(client->WaitConnected()) << client->Error();
        client->Send(SignupFor(userId, noOfPlayer));
        return client;
    }

    // Finds a part of a line rather than a whole one, so the rest of the wording may change. Takes
    // logMutex_, so it must not be called while the test holds it.
    bool Logged(const std::string& part) {
        std::lock_guard lock(logMutex_);
        return std::any_of(log_.begin(), log_.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
    }

    // Members are destroyed last to first, so the log and its mutex go before the runner. TearDown
    // must therefore have stopped the server by then.
    std::unique_ptr<ServerRunner> runner_;
    std::uint16_t port_ = 0;
    std::mutex logMutex_;
    std::vector<std::string> log_;
};

// The reason only has to occur somewhere in the client's error text.
struct HandshakeCase {
    const char* name;
    std::string token;
    const char* reason;
};

// Each bad token must be refused with its own reason, and a good token must not serve to sign up
// somebody else.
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
    // The refusal has arrived and no sign-up answer came before it.
    EXPECT_EQ(client->Count("SIGNUP"), 0);
}

// Sends the same sign-up twice on one connection. The answers must be equal, and the second
// request must not take another seat at the table.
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
    // This answer serves as a fence: the counts below are read only after everything the server
    // sent earlier has arrived.
    ASSERT_TRUE(ana->Next("HEART_BEATS"));
    // Answers come in order: by now a second seat would have shown.
    EXPECT_EQ(ana->Count("JOIN_TABLE"), 1);
    EXPECT_EQ(ana->Count("WAITING_PLAYER_TIMER"), 1);

    // Malformed requests change nothing and are logged.
    ana->SendText("not json");
    ana->SendText(R"({"EVENT":"CUT_FRUIT","data":{"Cut_Fruits":"all of them"}})");
    ana->SendText(R"({"EVENT":"POP_FRUITS\nkalvex || forged line","data":{}})");
    // A second heartbeat as a fence: its answer shows that the three requests before it have been
    // handled, so their log lines can be looked up.
    ana->Send(beat);
    ASSERT_TRUE(ana->Next("HEART_BEATS"));
    EXPECT_TRUE(Logged("dropped a cut of ana"));
    // The line break in the event name is logged as a question mark, so one request cannot produce
    // a second log line.
    EXPECT_TRUE(Logged("dropped POP_FRUITS?kalvex || forged line of ana"));
    // Held until the end of the test, so Logged, which takes the same mutex, must be called before
    // this.
    std::lock_guard lock(logMutex_);
    EXPECT_TRUE(std::none_of(log_.begin(), log_.end(), [](const std::string& l) { return l.find('\n') != l.npos; }));
}

// Follows one player through three full cuts, three misses and the result. The test keeps its own
// score with CutPoints and compares it with the server's after each cut.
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
        // The whole batch goes out as one cut, so it is scored and named as a combo of that size.
        ana->Send(CutRequest(fruits));
        score += CutPoints(static_cast<int>(fruits.size()));
        const auto removed = ana->Expect<Kalvex::RemoveFruitMain>("REMOVE_FRUITS").data;
        EXPECT_EQ(removed.score, score);
        EXPECT_EQ(removed.combo, ComboText(static_cast<int>(fruits.size())));
    }
    // The player starts with three lives, and each reported miss of a thrown fruit takes one.
    for (int life : {2, 1, 0}) {
        const auto batch = ana->Expect<Kalvex::FruitDataSignleMain>("RANDOM_FRUITS_SINGLE").data.Fruits;
        // Calling front needs at least one fruit. A batch has that, since a bomb never comes alone
        // and there is at most one.
        ana->Send(MissRequest(FruitsOf(batch).front()));
        EXPECT_EQ(ana->Expect<Kalvex::MissFruitMain>("MISS_FRUIT").data.life, life);
    }
    // Misses cost lives but no points, so the final score is still the sum of the three cuts.
    EXPECT_EQ(ana->Expect<Kalvex::GameOverMain>("GAMEOVER").data.final_score, score);
    const auto result = ana->Expect<Kalvex::WinningRootMain>("WINNER").data;
    EXPECT_EQ(result.userId, "ana");
    ASSERT_EQ(result.playerDetails.size(), 1u);
    EXPECT_EQ(result.playerDetails[0].final_score, score);
    EXPECT_TRUE(result.playerDetails[0].isWinner);
    // A solo match sends its batches under the single-player event only.
    EXPECT_EQ(ana->Count("RANDOM_FRUITS"), 0);
}

// Both players must see the same batches and each other's progress. One scores while the other
// loses all lives, which decides the match before its time is up.
TEST_F(KalvexServerTest, TwoPlayerMatchSharesBatchesAndEndsWithAWinner) {
    auto ana = SignedUp("ana", 2);
    // The number sent is in match seconds and is not divided by kTimeScale. Waiting for it also
    // makes sure that Ana sits at the table before Bob signs up.
    EXPECT_EQ(ana->Expect<Kalvex::PlayertimerMain>("WAITING_PLAYER_TIMER").data.timer, 30);
    auto bob = SignedUp("bob", 2);
    for (auto* player : {ana.get(), bob.get()}) {
        const auto join = player->Expect<Kalvex::JointableResponseMain>("JOIN_TABLE").data;
        // Ana first hears of a table with only herself and then of the full one, while Bob may see
        // the full table at once. Both paths end with two seats.
        if (join.userJoinData.size() == 1) {
            ASSERT_EQ(player->Expect<Kalvex::JointableResponseMain>("JOIN_TABLE").data.userJoinData.size(), 2u);
        }
        ASSERT_TRUE(player->Next("GAME_START_COUNT_DOWN"));
        ASSERT_TRUE(player->Next("DEFAULT_FRUITS"));
    }

    // Ana cuts every fruit of each batch; Bob lets them all fall and says so,
    // as his client does when a fruit leaves the screen, until his lives are spent.
    int anaScore = 0;
    int bobLives = kStartingLives;
    while (bobLives > 0) {
        const auto forAna = ana->Next("RANDOM_FRUITS");
        const auto forBob = bob->Next("RANDOM_FRUITS");
        ASSERT_TRUE(forAna && forBob);
        // The raw messages are compared, so the two players get the same items at the same places.
        EXPECT_EQ(*forAna, *forBob);
        const auto fruits = FruitsOf(wire::Read<Kalvex::FruitDetailDataMain>(*forAna)->data.Fruits);
        for (int fruit : fruits) {
            // One cut per fruit, so each is worth a single point and the expected score grows by
            // one. Bob must be told of every step.
            ana->Send(CutRequest({fruit}));
            EXPECT_EQ(ana->Expect<Kalvex::RemoveFruitMain>("REMOVE_FRUITS").data.score, ++anaScore);
            EXPECT_EQ(bob->Expect<Kalvex::OpponentScoreResMain>("OPPONENT_SCORE").data.opponent_Score, anaScore);
        }
        // Bob's lives can run out in the middle of a batch. The remaining fruits are then not
        // reported, since no answer with a lower life count would follow.
        for (std::size_t i = 0; i < fruits.size() && bobLives > 0; ++i) {
            bob->Send(MissRequest(fruits[i]));
            EXPECT_EQ(bob->Expect<Kalvex::MissFruitMain>("MISS_FRUIT").data.life, --bobLives);
        }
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
    // Collects the fruits that are absent from the first batch. The bomb is left out, because the
    // test is about fruits alone.
    std::vector<std::int32_t> neverThrown;
    for (int kind = 0; kind < Kalvex::kKindCount; ++kind) {
        if (kind != Kalvex::kBombNumber && std::count(batch.begin(), batch.end(), kind) == 0) {
            neverThrown.push_back(kind);
        }
    }
    eve->Send(CutRequest(neverThrown));
    eve->Send(CutRequest({99}));
    // A refused cut is still answered, with the score unchanged.
    for (int i = 0; i < 2; ++i) {
        const auto removed = eve->Expect<Kalvex::RemoveFruitMain>("REMOVE_FRUITS").data;
        EXPECT_EQ(removed.score, 0);
        EXPECT_EQ(removed.combo, "No combo");
    }
    // A fruit that was really thrown still scores after the refusals, so they did not spoil the
    // player's match.
    eve->Send(CutRequest({FruitsOf(batch).front()}));
    EXPECT_EQ(eve->Expect<Kalvex::RemoveFruitMain>("REMOVE_FRUITS").data.score, 1);
    EXPECT_TRUE(Logged("refused cut"));
}

// Ana scores a point, drops out and comes back on a new connection with the id of her table. She
// must find her score and lives as she left them while the match has moved on.
TEST_F(KalvexServerTest, PlayerWhoDropsOutRejoinsTheRunningMatch) {
    auto ana = SignedUp("ana", 2);
    auto bob = SignedUp("bob", 2);
    const auto batch = ana->Expect<Kalvex::FruitDetailDataMain>("RANDOM_FRUITS").data.Fruits;
    ana->Send(CutRequest({FruitsOf(batch).front()}));
    ASSERT_EQ(ana->Expect<Kalvex::RemoveFruitMain>("REMOVE_FRUITS").data.score, 1);
    // Messages are picked by event name, so this one can be read after later ones of other names.
    const std::string tableId = ana->Expect<Kalvex::JointableResponseMain>("JOIN_TABLE").data.tableId;
    ana->Close();

    // The match waits for no one.
    const int bobBatches = bob->Count("RANDOM_FRUITS");
    ASSERT_TRUE(bob->PollUntil([&] { return bob->Count("RANDOM_FRUITS") >= bobBatches + 3; }));

    auto back = Connect(Token("ana"));
    ASSERT_TRUE(back->WaitConnected());
    auto signup = SignupFor("ana", 2);
    // Names the table she was at, as a returning client would.
    signup.data.tableId = tableId;
    back->Send(signup);
    EXPECT_TRUE(back->Expect<Kalvex::SignupResponse>("SIGNUP").data.reJoin);
    const auto state = back->Expect<Kalvex::RejoinMain>("USER_GAME_REJOINED").data.rejoinData;
    EXPECT_EQ(state.tableId, tableId);
    EXPECT_EQ(state.state, "ROUND_STARTED");
    // The batches thrown while she was away have cost her no life.
    EXPECT_EQ(state.life, 3);
    EXPECT_GT(state.rejoinCountDown, 0);
    ASSERT_EQ(state.playersDetail.size(), 2u);
    EXPECT_EQ(state.playersDetail[0].score, 1);
    // The new connection gets the fruit list again, and then the batches of the running match.
    ASSERT_TRUE(back->Next("DEFAULT_FRUITS"));
    EXPECT_TRUE(back->Next("RANDOM_FRUITS"));
}

// One account plays on one connection at a time. The newer one takes over the seat, and the older
// one is told to go back to the platform and is then closed.
TEST_F(KalvexServerTest, SecondConnectionOfAnAccountSendsTheFirstBackToThePlatform) {
    auto first = SignedUp("ana", 1);
    ASSERT_TRUE(first->Next("JOIN_TABLE"));
    auto second = SignedUp("ana", 1);
    EXPECT_TRUE(second->Expect<Kalvex::SignupResponse>("SIGNUP").data.reJoin);
    EXPECT_TRUE(first->Expect<Kalvex::ShowPopupMain>("SHOW_POPUP_SOCKET_EVENT").data.isRedirectToPlatform);
    // The closing may reach the client later than the popup, so the state is polled rather than
    // read once.
    EXPECT_TRUE(first->PollUntil([&] { return !first->IsConnected(); }));
    EXPECT_TRUE(second->Next("USER_GAME_REJOINED"));
}

// Both players must hear that Ana left, and Bob, as the only one remaining, must be declared the
// winner.
TEST_F(KalvexServerTest, LeavingIsAnsweredToTheTable) {
    auto ana = SignedUp("ana", 2);
    auto bob = SignedUp("bob", 2);
    // Waits for a batch so that the match is running when Ana leaves.
    ASSERT_TRUE(ana->Next("RANDOM_FRUITS"));
    Kalvex::LeaveTableDataReq leave;
    // The request uses the same event constant as its answer; the two differ only in direction.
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

// Without a secret every token signed with the empty key would pass the handshake.
TEST(KalvexServerStart, WithoutASecretTheServerSaysSoAndDoesNotListen) {
    ServerLog::SetSink([](std::string_view) {});
    // This loop is never run, so Start has to report the failure in its return value.
    boost::asio::io_context io;
    // The default configuration carries no secret.
    KalvexServer server(io, KalvexServerConfig{});
    const auto port = server.Start("127.0.0.1", 0);
    ASSERT_FALSE(port.has_value());
    EXPECT_EQ(port.error().Message(), kNoSecretMessage);
    ServerLog::SetSink({});
}

TEST(KalvexServerTeardown, DestroyingTheServerWithLiveSessionsAndAMatchLeavesNothingRunningOnIt) {
    // As for the Ludo server: destroyed while nothing runs its io_context,
    // whose closing work then runs (AddressSanitizer watches).
    ServerLog::SetSink([](std::string_view) {});
    // Server and clients share this loop, and only the test's thread runs it, inside runUntil. The
    // callbacks below can therefore change reasons and answers without a lock.
    boost::asio::io_context io;
    auto server = std::make_unique<KalvexServer>(io, KalvexServerConfig{kSecret, kTimeScale, 5});
    const std::uint16_t port = server->Start("127.0.0.1", 0).value();
    std::vector<std::unique_ptr<net::SocketIoClient>> players;
    std::vector<std::string> reasons;
    int answers = 0;
    for (const std::string userId : {"ana", "ben"}) {
        net::ClientOptions options;
        // A client that reconnected by itself could add further disconnects and upset the count of
        // two.
        options.reconnection = false;
        // Takes the user id by value, because the loop variable is gone by the time the client
        // asks for its token.
        options.auth = [userId] { return nlohmann::json{{"token", MintToken(kSecret, userId, UnixNow() + 3600)}}; };
        auto& player = players.emplace_back(
            std::make_unique<net::SocketIoClient>(io, "http://127.0.0.1:" + std::to_string(port), options));
        player->OnDisconnect([&](const std::string& reason) { reasons.push_back(reason); });
        player->On(std::string(Kalvex::EventsName::Response), [&](const net::Args&) { ++answers; });
        // The loop has not run yet, so the client has to hold this request until it is connected.
        player->Emit(std::string(Kalvex::EventsName::Request), {wire::Write(SignupFor(userId, 2))});
    }
    // Runs the shared loop in small steps until the condition holds or 20 s have passed. The last
    // call to done gives the result, so a condition met in the final step still counts.
    const auto runUntil = [&](const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            // A loop that has run out of work stays stopped, and without a restart run_one_for
            // would return at once.
            io.restart();
            io.run_one_for(std::chrono::milliseconds(5));
        }
        return done();
    };
    ASSERT_TRUE(runUntil([&] { return answers >= 4; }));  // signed up, seated, counting down

    // Destroyed between two runs of the loop. What the server left queued there, including the
    // closing of both sessions, runs in the next call of runUntil and must not touch the dead
    // server.
    server.reset();
    ASSERT_TRUE(runUntil([&] { return reasons.size() == 2; }));
    // This is the Socket.IO reason for a disconnect made by the server, as opposed to a connection
    // that just broke.
    EXPECT_EQ(reasons, (std::vector<std::string>{"io server disconnect", "io server disconnect"}));
    ServerLog::SetSink({});
}

// With room for one connection, a second is refused although its token is good.
TEST(KalvexServerLimits, AConnectionPastTheLimitIsRefused) {
    ServerLog::SetSink([](std::string_view) {});
    ServerRunner runner("kalvex", [](boost::asio::io_context& io) {
        KalvexServerConfig config{kSecret, kTimeScale, 3};
        config.maxConnections = 1;
        return std::make_unique<KalvexServer>(io, config);
    });
    const auto port = runner.Start("127.0.0.1", 0).value();
    {
        KalvexTestClient first(port, MintToken(kSecret, "ana", UnixNow() + 3600));
        // The first client must hold its place before the second one tries.
        ASSERT_TRUE(first.WaitConnected());
        KalvexTestClient second(port, MintToken(kSecret, "ben", UnixNow() + 3600));
        EXPECT_FALSE(second.WaitConnected());
        EXPECT_NE(second.Error(), "");
    }  // the players leave first, so that stopping waits for no close handshake
    runner.Stop();
    ServerLog::SetSink({});
}

// The server on a clock that the test moves, on the server's own thread.
TEST(KalvexServerOnInjectedClock, GameTimersFollowTheGivenClock) {
    ServerLog::SetSink([](std::string_view) {});
    // Declared before the runner, so it outlives the server that points to it.
    VirtualServerClock clock;
    ServerRunner runner("kalvex", [&clock](boost::asio::io_context& io) {
        // A scale of 1 keeps the waiting time at its full length, so the steps below can hit it to
        // the millisecond.
        KalvexServerConfig config{kSecret, 1.0, 3};
        config.clock = &clock;
        return std::make_unique<KalvexServer>(io, config);
    });
    const auto port = runner.Start("127.0.0.1", 0).value();
    KalvexTestClient ana(port, MintToken(kSecret, "ana", UnixNow() + 3600));
    ASSERT_TRUE(ana.WaitConnected());
    ana.Send(SignupFor("ana", 2));
    ASSERT_TRUE(ana.Next("WAITING_PLAYER_TIMER"));

    // The clock is moved on the server's thread, where its timers are used, so the two never meet
    // on different threads.
    const auto advance = [&](std::chrono::milliseconds by) { runner.RunOnServerThread([&] { clock.Advance(by); }); };
    // One millisecond short of the wait at a public table: the timer must not have fired yet.
    advance(std::chrono::seconds(TableTimes::kPublicWaitSeconds) - std::chrono::milliseconds(1));
    Kalvex::HeartBeatReq beat;
    beat.EVENT = std::string(Kalvex::EventsName::HEART_BEATS);
    ana.Send(beat);
    ASSERT_TRUE(ana.Next("HEART_BEATS"));  // anything sent before it has arrived
    EXPECT_EQ(ana.Count("MATCH_NOT_FOUND"), 0);

    // The last millisecond completes the wait. Nobody else came, so the match is called off.
    advance(std::chrono::milliseconds(1));
    EXPECT_FALSE(ana.Expect<Kalvex::MatchNotFoundMain>("MATCH_NOT_FOUND").data.isPrivateTable);
    ana.Close();
    runner.Stop();
    ServerLog::SetSink({});
}

// The front as a hand-written peer meets it, on a clock that stands still
// unless the test moves it: rates refill nothing while a flood goes out.
class KalvexFrontTest : public ::testing::Test {
protected:
    void SetUp() override {
        ServerLog::SetSink([this](std::string_view line) {
            std::lock_guard lock(logMutex_);
            log_.emplace_back(line);
        });
        // The runner owns the server; the plain pointer is kept only to look into its tables and
        // is valid until the runner stops.
        runner_ = std::make_unique<ServerRunner>("kalvex", [this](boost::asio::io_context& io) {
            KalvexServerConfig config{kSecret, 1.0, 5};
            config.clock = &clock_;
            auto server = std::make_unique<KalvexServer>(io, config);
            server_ = server.get();
            return server;
        });
        port_ = runner_->Start("127.0.0.1", 0).value();
    }
    void TearDown() override {
        runner_->Stop();
        ServerLog::SetSink({});
    }

    // A "req" event carrying `text`, as the argument's JSON.
    static std::string Req(const std::string& text) { return nlohmann::json(text).dump(); }
    // The argument is a JSON string that itself holds JSON, so the request is encoded twice:
    // {"EVENT":"X"} is sent as "{\"EVENT\":\"X\"}".
    template <class Request>
    static std::string ReqOf(const Request& request) {
        return Req(wire::Write(request));
    }
    // The acknowledgement's object, or null when none came.
    static nlohmann::json AckObject(const std::optional<std::string>& payload) {
        if (!payload) {
            return nullptr;
        }
        // With exceptions off, unreadable text gives a discarded value, which is no array and so
        // ends in the null below.
        const auto args = nlohmann::json::parse(*payload, nullptr, false);
        if (!args.is_array() || args.empty() || !args[0].is_string()) {
            return nullptr;
        }
        // This too may be a discarded value, so callers check is_object before they read a field.
        return nlohmann::json::parse(args[0].get<std::string>(), nullptr, false);
    }
    // The "res" messages of that name the peer received.
    static std::vector<nlohmann::json> Answers(const servers::testing::RawSocketIoPeer& peer, std::string_view event) {
        // An event packet starts with 2 and goes on with an array of the event's name and its
        // argument. Packets of other types turn into null and drop out at the array check.
        std::vector<nlohmann::json> found;
        for (const auto& packet : peer.Received()) {
            const auto array =
                packet.rfind("2[", 0) == 0 ? nlohmann::json::parse(packet.substr(1), nullptr, false) : nlohmann::json();
            if (array.is_array() && array.size() == 2 && array[0] == "res" && array[1].is_string()) {
                const auto message = nlohmann::json::parse(array[1].get<std::string>(), nullptr, false);
                // A message without an EVENT compares as an empty name and is skipped.
                if (message.is_object() && message.value("EVENT", "") == event) {
                    found.push_back(message);
                }
            }
        }
        return found;
    }
    long LoggedLines(const std::string& part) {
        std::lock_guard lock(logMutex_);
        return std::count_if(log_.begin(), log_.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
    }

    // Declared before runner_ and so destroyed after it, because the server keeps a pointer to
    // this clock.
    VirtualServerClock clock_;
    std::unique_ptr<ServerRunner> runner_;
    KalvexServer* server_ = nullptr;  // only on the server's thread
    std::uint16_t port_ = 0;
    std::mutex logMutex_;
    std::vector<std::string> log_;
};

// Sends 500 heartbeats while the clock stands still, so the allowance is not refilled and the
// number served is exact. Each request must still be acknowledged, served or not.
TEST_F(KalvexFrontTest, AHeartbeatFloodIsAnsweredOnlyWithinItsRate) {
    servers::testing::RawSocketIoPeer peer(port_, MintToken(kSecret, "ana", UnixNow() + 3600));
    ASSERT_TRUE(peer.WaitForConnect());
    Kalvex::HeartBeatReq beat;
    beat.EVENT = std::string(Kalvex::EventsName::HEART_BEATS);
    constexpr int kFlood = 500;
    for (int id = 1; id <= kFlood; ++id) {
        // The number after the type digit is the acknowledgement id: request 17 starts with 217
        // and is answered under 17.
        peer.Send("2" + std::to_string(id) + "[\"req\"," + ReqOf(beat) + "]");
    }
    int served = 0;
    for (int id = 1; id <= kFlood; ++id) {
        const auto answer = AckObject(peer.WaitForAck(static_cast<std::uint64_t>(id), std::chrono::seconds(20)));
        ASSERT_TRUE(answer.is_object()) << "request " << id;
        served += answer["success"].get<bool>() ? 1 : 0;
        if (!answer["success"].get<bool>()) {
            EXPECT_EQ(answer["error"], "too many requests of this kind: slow down");
        }
    }
    // Four heartbeats are let through at once; the other 496 are turned down.
    EXPECT_EQ(served, 4);
    EXPECT_EQ(Answers(peer, "HEART_BEATS").size(), 4u);
    // The flood is logged once and not once per refused request, so it cannot fill the log.
    EXPECT_EQ(LoggedLines("HEART_BEATS requests come faster"), 1);

    // One second on the clock gives back enough for at least one more heartbeat.
    runner_->RunOnServerThread([&] { clock_.Advance(std::chrono::seconds(1)); });
    // Takes the next unused id, so the answer cannot be mistaken for one from the flood.
    EXPECT_EQ(AckObject(peer.Request(kFlood + 1, R"("req")", ReqOf(beat)))["success"], true);
}

// Seats a player first, so that an unreadable cut or miss has a score and lives to be answered
// with. A bad request must bring an error and leave both as they were.
TEST_F(KalvexFrontTest, MalformedRequestsAreAnsweredWithAnErrorAndTheUnchangedState) {
    servers::testing::RawSocketIoPeer peer(port_, MintToken(kSecret, "ana", UnixNow() + 3600));
    ASSERT_TRUE(peer.WaitForConnect());
    ASSERT_EQ(AckObject(peer.Request(1, R"("req")", ReqOf(SignupFor("ana", 1))))["success"], true);
    // The clock stands still, so the match stays in its countdown during the cases below.
    ASSERT_TRUE(
        peer.WaitFor([&] { return !Answers(peer, "GAME_START_COUNT_DOWN").empty(); }, std::chrono::seconds(10)));

    const struct {
        std::string name;
        std::string packet;
        std::string error;  // the start of it
    } cases[] = {
        {"no text", R"(2["req",5])", "malformed request: expected one JSON text"},
        {"text that is not JSON", R"(2["req","{\"EVENT\":"])", "malformed request:"},
        {"a cut of the wrong shape", "2[\"req\"," + Req(R"({"EVENT":"CUT_FRUIT","data":{"Cut_Fruits":"all"}})") + "]",
         "malformed CUT_FRUIT:"},
        {"a miss of the wrong shape", "2[\"req\"," + Req(R"({"EVENT":"MISS_FRUIT","data":{"Miss_fruits":{}}})") + "]",
         "malformed MISS_FRUIT:"},
        {"another event", R"(2["PLAY_CHESS"])", "not a request of this game"},
        {"a packet that does not decode", R"(2["req",{)", "malformed request:"},
        {"a message the server sends", "2[\"req\"," + Req(R"({"EVENT":"WINNER","data":{}})") + "]",
         "not a request of this game"},
    };
    // Starts above the id of the sign-up, so no acknowledgement is taken for another.
    std::uint64_t id = 10;
    for (const auto& c : cases) {
        // Puts the id behind the type digit: with id 10, 2["req",5] becomes 210["req",5].
        peer.Send(c.packet.substr(0, 1) + std::to_string(id) + c.packet.substr(1));
        const auto answer = AckObject(peer.WaitForAck(id++, std::chrono::seconds(10)));
        ASSERT_TRUE(answer.is_object()) << c.name;
        EXPECT_EQ(answer["success"], false) << c.name;
        // Searching from position 0 only makes this a test of the beginning; what follows, such as
        // the parser's own words, is left open.
        EXPECT_EQ(answer.value("error", "").rfind(c.error, 0), 0u) << c.name << ": " << answer.dump();
    }
    // The unreadable cut and miss were answered with the score and lives as they stand.
    ASSERT_EQ(Answers(peer, "REMOVE_FRUITS").size(), 1u);
    // Score and lives have the values of a match in which nothing has been cut or missed.
    EXPECT_EQ(Answers(peer, "REMOVE_FRUITS")[0]["data"]["score"], 0);
    ASSERT_EQ(Answers(peer, "MISS_FRUIT").size(), 1u);
    EXPECT_EQ(Answers(peer, "MISS_FRUIT")[0]["data"]["life"], kStartingLives);
}

// Amounts come from the lobby catalogue and not from the client. A sign-up that names other
// amounts, too many seats or too long a name is refused, and the player gets no table.
TEST_F(KalvexFrontTest, SignUpsPlayForTheCatalogueAmountsAndAreRefusedWhenTheyNameOthers) {
    // Returns the prize of the player's table, or -1 without a table. Tables belong to the
    // server's thread, so the lookup runs there, and prize is filled before the call returns.
    const auto prizeAt = [&](const std::string& userId) {
        double prize = -1;
        runner_->RunOnServerThread([&] {
            if (const Table* table = server_->Games().TableOf(userId)) {
                prize = table->Settings().winningAmount;
            }
        });
        return prize;
    };
    // Each case changes one valid solo sign-up. Bob can be used again and again because his
    // refusals leave him without a seat, while Ana and Cy are seated and appear once. An entry fee
    // that is no number is read as 0 and so fails the comparison with 10.
    const struct {
        std::string name;
        std::string userId;
        std::function<void(Kalvex::SignupRequestData&)> change;
        std::string refusal;  // empty: seated
        double prize;
    } cases[] = {
        {"as the catalogue says", "ana", [](auto&) {}, "", 18},
        {"a negative prize", "bob", [](auto& d) { d.winningAmount = -5; }, "lobby test-solo pays 18 to win, not -5",
         -1},
        {"a huge prize", "bob", [](auto& d) { d.winningAmount = 1e308; }, "lobby test-solo pays 18 to win, not 1e+308",
         -1},
        {"an entry fee that is no number", "bob", [](auto& d) { d.entryFee = "free"; },
         "lobby test-solo has an entry fee of 10, not 0", -1},
        {"two seats at a solo lobby", "bob", [](auto& d) { d.noOfPlayer = 2; },
         "lobby test-solo seats 1 players, not 2", -1},
        {"a long name", "bob", [](auto& d) { d.userName = std::string(kLongestPlayerName + 1, 'n'); },
         "userName is longer than 64 bytes", -1},
        {"a lobby outside the catalogue", "cy",
         [](auto& d) {
             // A lobby unknown to the catalogue is accepted, but it plays for 0 whatever prize the
             // client asks for.
             d.lobbyId = "garage";
             d.winningAmount = 1e308;
         },
         "", 0},
    };
    std::uint64_t id = 1;
    for (const auto& c : cases) {
        servers::testing::RawSocketIoPeer peer(port_, MintToken(kSecret, c.userId, UnixNow() + 3600));
        ASSERT_TRUE(peer.WaitForConnect()) << c.name;
        auto request = SignupFor(c.userId, 1);
        c.change(request.data);
        const auto answer = AckObject(peer.Request(id++, R"("req")", ReqOf(request)));
        ASSERT_TRUE(answer.is_object()) << c.name;
        if (c.refusal.empty()) {
            EXPECT_EQ(answer["success"], true) << c.name << ": " << answer.dump();
        } else {
            // The whole text is compared here, since it tells the player which value was wrong and
            // what the catalogue says.
            EXPECT_EQ(answer.value("error", ""), c.refusal) << c.name;
            EXPECT_EQ(Answers(peer, "SHOW_POPUP_SOCKET_EVENT").size(), 1u) << c.name;
            EXPECT_TRUE(Answers(peer, "SIGNUP").empty()) << c.name;
        }
        // Checked while the peer is still connected, so a table given up after a disconnect cannot
        // distort the result.
        EXPECT_EQ(prizeAt(c.userId), c.prize) << c.name;
    }
    EXPECT_EQ(LoggedLines("lobby garage of cy is not in the lobby catalogue; it plays for no money"), 1);
}

}  // namespace
}  // namespace servers::kalvex
