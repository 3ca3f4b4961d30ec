// Whole matches and connection cases against the running server, with our
// Socket.IO client speaking the client's own records, on loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>

#include "LudoTestClient.h"
#include "RawSocketIoPeer.h"
#include "base/UnixTime.h"
#include "ludo_server/LudoRules.h"
#include "ludo_server/LudoServer.h"
#include "servers/LogThrottle.h"
#include "servers/ServerLog.h"
#include "servers/ServerRunner.h"
#include "servers/ServerSecret.h"
#include "servers/SignUpLimits.h"
#include "servers/TokenAuth.h"
#include "servers/VirtualServerClock.h"

namespace ludo_server::testing {
namespace {

using namespace std::chrono_literals;
// The servers in these tests and TokenFor share this secret, so a token minted with another one
// fails the handshake.
constexpr const char* kSecret = "integration-secret";

std::int64_t Now() { return base::UnixSecondsNow(); }

// Expires an hour from now by the wall clock, long enough for a test. The user id in the token has
// to match the one in the sign-up, or the server refuses the sign-up.
std::string TokenFor(const std::string& userId) { return servers::MintToken(kSecret, userId, Now() + 3600); }

// Every push must read as the record the client reads it into.
void ExpectPushesReadAsTheirRecords(const LudoTestClient& client) {
    using namespace LudoClassic;
    // Maps an event to a parse into the client's record, giving an empty string on success and the
    // reader's error otherwise. FromJson takes the record as a template argument, so the type
    // can't be picked from the event name at run time and each event needs its own lambda.
    const std::map<std::string, std::function<std::string(const nlohmann::json&)>> readers = {
        {"JOIN_TABLE",
         [](const auto& m) {
             auto r = wire::FromJson<JoinTableResponce>(m);
             return r ? "" : r.error().Message();
         }},
        {"GAME_TIMER_START",
         [](const auto& m) {
             auto r = wire::FromJson<GameTimeStart>(m);
             return r ? "" : r.error().Message();
         }},
        {"MAIN_GAME_TIMER_START",
         [](const auto& m) {
             auto r = wire::FromJson<GameMainTimer>(m);
             return r ? "" : r.error().Message();
         }},
        {"USER_TURN_START",
         [](const auto& m) {
             auto r = wire::FromJson<UserTimeStart>(m);
             return r ? "" : r.error().Message();
         }},
        {"DICE_ANIMATION_STARTED",
         [](const auto& m) {
             auto r = wire::FromJson<DiceAnimationResponce>(m);
             return r ? "" : r.error().Message();
         }},
        {"MOVE_TOKEN",
         [](const auto& m) {
             auto r = wire::FromJson<TokenMove>(m);
             return r ? "" : r.error().Message();
         }},
        {"USER_EXTRA_TIME_START",
         [](const auto& m) {
             auto r = wire::FromJson<ExtraTime>(m);
             return r ? "" : r.error().Message();
         }},
        {"TURN_MISSED",
         [](const auto& m) {
             auto r = wire::FromJson<TurnMiss>(m);
             return r ? "" : r.error().Message();
         }},
        {"LEAVE_TABLE",
         [](const auto& m) {
             auto r = wire::FromJson<LeaveTableEvent>(m);
             return r ? "" : r.error().Message();
         }},
        {"TIE_BREAKER",
         [](const auto& m) {
             auto r = wire::FromJson<TieBreakerModel>(m);
             return r ? "" : r.error().Message();
         }},
        {"BATTLE_FINISH",
         [](const auto& m) {
             auto r = wire::FromJson<BattleFinish>(m);
             return r ? "" : r.error().Message();
         }},
        {"SHOW_POPUP",
         [](const auto& m) {
             auto r = wire::FromJson<PopUp>(m);
             return r ? "" : r.error().Message();
         }},
        {"ALERT_POPUP",
         [](const auto& m) {
             auto r = wire::FromJson<AlertMessage>(m);
             return r ? "" : r.error().Message();
         }},
        {"SCORE_CHECK",
         [](const auto& m) {
             auto r = wire::FromJson<ScoreViewRes>(m);
             return r ? "" : r.error().Message();
         }},
        {"EMOJI",
         [](const auto& m) {
             auto r = wire::FromJson<LudoNumberEmojiDataClass::EmojiResponse>(m);
             return r ? "" : r.error().Message();
         }},
    };
    // The first error is read just when the check fails, because the macro evaluates its message
    // only then; an empty list has no first element to read.
    EXPECT_TRUE(client.Errors().empty()) << client.Errors().front();
    for (const auto& push : client.Pushes()) {
        // The push carries its event name twice. Both have to agree, since the lookup below uses
        // one of them.
        EXPECT_EQ(push.event, push.en);
        const auto reader = readers.find(push.en);
        // An event without a reader, such as CONNECTION_SUCCESS, is passed over. A new kind of
        // push gets no record check until it is added to the map.
        if (reader != readers.end()) {
            EXPECT_EQ(reader->second(push.message), "") << push.en << ": " << push.message.dump();
        }
    }
}

// Runs the server on the runner's thread while the test thread drives the clients. StartServer has
// to come first, because it sets the port that Connect uses, and server state is looked at through
// RunOnServerThread.
class LudoServerTest : public ::testing::Test {
protected:
    // `turnSeconds` longer than the default keeps a busy test machine from missing turns at high scales.
    void StartServer(double timeScale, int turnSeconds = TableTimings{}.turnSeconds,
                     std::size_t maxPayload = LudoServerConfig{}.maxPayload, servers::ServerClock* clock = nullptr) {
        runner_ = std::make_unique<servers::ServerRunner>(
            "ludo", [this, timeScale, turnSeconds, maxPayload, clock](boost::asio::io_context& io) {
                LudoServerConfig config;
                config.secret = kSecret;
                config.timeScale = timeScale;
                config.timings.turnSeconds = turnSeconds;
                config.seed = 1234;
                config.maxPayload = maxPayload;
                // Null unless the test passes a clock of its own, as the emoji burst does with
                // frozenClock_.
                config.clock = clock;
                auto server = std::make_unique<LudoServer>(io, std::move(config));
                // The runner becomes the owner. This pointer is kept beside it so that a test can
                // look up tables, and it is valid for as long as the runner keeps the server.
                server_ = server.get();
                return server;
            });
        // Port 0 lets the system choose a free port, so runs side by side don't collide; the
        // clients need the number that Start returns.
        port_ = runner_->Start("127.0.0.1", 0).value();
    }

    // Alice and Bob sit at a two-seat DICE table and play every turn at once.
    void StartAMatch() {
        alice_ = Connect("alice");
        bob_ = Connect("bob");
        const int aliceSeat = SignUp(*alice_, HostSignUp("alice", "DICE", 2, false));
        const int bobSeat = SignUp(*bob_, HostSignUp("bob", "DICE", 2, false));
        Autoplay(*alice_, aliceSeat, LudoVariant::Dice);
        Autoplay(*bob_, bobSeat, LudoVariant::Dice);
        // Waits for a first move, so the match is known to run before a test disturbs it. A failed
        // ASSERT leaves this helper, not the test that called it.
        ASSERT_TRUE(ExpectMoreMoves(1));
    }

    // Whether `moves` more tokens moved at Alice and Bob's table.
    bool ExpectMoreMoves(std::size_t moves) {
        // Counts from the moves already received, so earlier ones can't satisfy the wait. Bob's
        // client is passed along as well, because his turns are played by his own push handler.
        const auto before = alice_->Named("MOVE_TOKEN").size();
        return WaitForAll(
            {alice_.get(), bob_.get()}, [&] { return alice_->Named("MOVE_TOKEN").size() >= before + moves; }, 30s);
    }

    // The error of a refusal answered to a hand-written request; empty when the answer is no refusal.
    static std::string RefusalIn(const std::optional<std::string>& ackPayload) {
        // A missing ack also gives an empty string, so a check for a non-empty text proves at the
        // same time that an answer came.
        if (!ackPayload) {
            return "";
        }
        // The payload is parsed twice: the ack is a JSON array, and its first element is a string
        // that holds the answer as JSON again. With exceptions turned off, bad text becomes a
        // discarded value and fails the type checks instead of throwing.
        const auto args = nlohmann::json::parse(*ackPayload, nullptr, false);
        if (!args.is_array() || args.empty() || !args[0].is_string()) {
            return "";
        }
        const auto answer = nlohmann::json::parse(args[0].get<std::string>(), nullptr, false);
        // A missing success field counts as success, and an answer with data is no refusal
        // whatever its success says. What passes is a plain false without data.
        if (!answer.is_object() || answer.value("success", true) || answer.contains("data")) {
            return "";
        }
        return answer.value("error", "");
    }
    void TearDown() override {
        // A test may have stopped the runner already, as the flood test does before it reads its
        // log, so Stop can be reached a second time here.
        if (runner_)
            runner_->Stop();
    }

    std::unique_ptr<LudoTestClient> Connect(const std::string& userId) {
        auto client = std::make_unique<LudoTestClient>(port_, TokenFor(userId));
        // Once this push is in, the handshake with the token is over and the test can send
        // requests.
        EXPECT_TRUE(client->WaitForPush("CONNECTION_SUCCESS")) << userId;
        return client;
    }

    // Signs up and returns the seat of the answer.
    int SignUp(LudoTestClient& client, const LudoClassic::SignRequestSDk& request) {
        const auto answer = client.Request("SIGNUP", request);
        // Refusals carry no data object, so its presence is what tells that the player was seated.
        EXPECT_TRUE(answer && answer->contains("data")) << (answer ? answer->dump() : "no answer");
        auto record = wire::FromJson<LudoClassic::SignUpResponce>(*answer);
        EXPECT_TRUE(record) << record.error().Message();
        return record->data->thisPlayerSeatIndex;
    }

    // Plays every own turn the moment it starts: roll, then the first token that may move.
    static void Autoplay(LudoTestClient& client, int seat, LudoVariant variant) {
        // The handler outlives this function, so it shares ownership of the board. The client is
        // captured by reference and has to exist for as long as its handler can run.
        auto board = std::make_shared<BoardState>(variant);
        client.OnPush([&client, seat, variant, board](const Push& push) {
            if (push.en == "USER_TURN_START") {
                const auto& d = push.message["data"];
                // Each turn start overwrites the copy with the positions it carries, so captures
                // and other players' moves need no tracking of their own.
                for (const auto& t : d["tokenPosition"]) {
                    for (int k = 0; k < 4; ++k)
                        board->SetPosition(t["seatIndex"], k, t["tokenDetails"][k]);
                }
                // This comes after the refresh, so turn starts of other seats update the board
                // too.
                if (d["startTurnSeatIndex"] != seat)
                    return;
                // With dice the value is not known yet. The roll is asked for here, and the move
                // follows when DICE_ANIMATION_STARTED comes back for this seat, using the board as
                // this turn start left it.
                if (UsesDice(variant)) {
                    client.Socket().EmitVolatileWithAck("DICE_ANIMATION_STARTED", {std::string(R"({"metrics":{}})")},
                                                        [](const net::Args&) {});
                    return;
                }
                // Without dice the turn start already carries the value, so the move can go out at
                // once. If no token may move, nothing is sent and the turn is left to the server.
                const auto movable = LudoRules::MovableTokens(*board, variant, seat, d["diceValue"]);
                if (!movable.empty()) {
                    LudoClassic::MoveToken move;
                    move.data.tokenMove = movable.front();
                    client.Socket().EmitVolatileWithAck("MOVE_TOKEN", {wire::Write(move)}, [](const net::Args&) {});
                }
            } else if (push.en == "DICE_ANIMATION_STARTED" && push.message["data"]["startTurnSeatIndex"] == seat) {
                const auto movable = LudoRules::MovableTokens(*board, variant, seat, push.message["data"]["diceValue"]);
                if (!movable.empty()) {
                    LudoClassic::MoveToken move;
                    // After a roll the last movable token goes, not the first: with 0, 2 and 3
                    // movable this sends 3, where the branch without dice would send 0.
                    move.data.tokenMove = movable.back();
                    client.Socket().EmitVolatileWithAck("MOVE_TOKEN", {wire::Write(move)}, [](const net::Args&) {});
                }
            }
        });
    }

    // A clock that moves only when a test says so (on the server's thread):
    // a burst then meets rates that refill nothing meanwhile.
    servers::VirtualServerClock frozenClock_;
    // Members are destroyed in reverse order: the clients go before the runner, and the runner
    // before the clock that its server may be reading.
    std::unique_ptr<servers::ServerRunner> runner_;
    LudoServer* server_ = nullptr;  // only on the server's thread
    std::uint16_t port_ = 0;
    std::unique_ptr<LudoTestClient> alice_;
    std::unique_ptr<LudoTestClient> bob_;
};

// Runs `io` until `done` holds, for at most `bound`.
bool RunUntil(boost::asio::io_context& io, const std::function<bool()>& done,
              std::chrono::milliseconds bound = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        // An io_context that ran out of work is stopped, and later runs would return at once
        // without restart. The run below waits at most 5 ms, so the condition and the deadline are
        // looked at again even when nothing arrives.
        io.restart();
        io.run_one_for(std::chrono::milliseconds(5));
    }
    // Asked once more, so a condition met by the last step before the deadline still counts.
    return done();
}

TEST(LudoServerTeardown, DestroyingTheServerWithLiveSessionsAndTablesLeavesNothingRunningOnIt) {
    // Server and players on one io_context that nothing runs while the server
    // is destroyed: the closing work runs afterwards and must find none of
    // the server's handlers, tables or timers (AddressSanitizer watches).
    servers::ServerLog::SetSink([](std::string_view) {});
    // Declared before the server and the players, which makes it outlive both.
    boost::asio::io_context io;
    LudoServerConfig config;
    config.secret = kSecret;
    config.seed = 7;
    auto server = std::make_unique<LudoServer>(io, std::move(config));
    const std::uint16_t port = server->Start("127.0.0.1", 0).value();
    std::vector<std::unique_ptr<net::SocketIoClient>> players;
    int answers = 0;
    std::vector<std::string> reasons;
    for (const std::string userId : {"alice", "bob"}) {
        net::ClientOptions options;
        // With reconnecting off, a player reports one disconnect and makes no further attempts at
        // a server that is gone.
        options.reconnection = false;
        // The user id is copied, because the handshake asks for the token once io runs, when the
        // loop variable no longer exists.
        options.auth = [userId] { return nlohmann::json{{"token", TokenFor(userId)}}; };
        auto& player = players.emplace_back(
            std::make_unique<net::SocketIoClient>(io, "http://127.0.0.1:" + std::to_string(port), options));
        player->OnDisconnect([&](const std::string& reason) { reasons.push_back(reason); });
        // Nothing has run io yet, so the sign-up waits in the client and goes out when the
        // connection is up.
        player->EmitWithAck("SIGNUP", {wire::Write(HostSignUp(userId, "DICE", 4, true))},
                            [&](const net::Args&) { ++answers; });
    }
    // Both sign-ups have to be answered first, so that there are live sessions for the destructor
    // to deal with.
    ASSERT_TRUE(RunUntil(io, [&] { return answers == 2; }));

    server.reset();
    ASSERT_TRUE(RunUntil(io, [&] { return reasons.size() == 2; }));
    // This is the Socket.IO reason for a disconnect that the server sends; a transport that simply
    // broke would be reported with another one.
    EXPECT_EQ(reasons, (std::vector<std::string>{"io server disconnect", "io server disconnect"}));
    // The sink is shared by the whole process, so it is put back for the tests that follow.
    servers::ServerLog::SetSink({});
}

TEST(LudoServerStart, WithoutASecretTheServerSaysSoAndDoesNotListen) {
    servers::ServerLog::SetSink([](std::string_view) {});
    boost::asio::io_context io;
    // The default config sets no secret. Start then returns an error in place of a port.
    LudoServer server(io, LudoServerConfig{});
    const auto port = server.Start("127.0.0.1", 0);
    ASSERT_FALSE(port.has_value());
    EXPECT_EQ(port.error().Message(), servers::kNoSecretMessage);
    servers::ServerLog::SetSink({});
}

TEST(LudoServerLimits, AConnectionPastTheLimitIsRefusedWhileTheOthersPlayOn) {
    servers::ServerLog::SetSink([](std::string_view) {});
    servers::ServerRunner runner("ludo", [](boost::asio::io_context& io) {
        LudoServerConfig config;
        config.secret = kSecret;
        // With a limit of one, the second client is turned away although its token is valid.
        config.maxConnections = 1;
        return std::make_unique<LudoServer>(io, std::move(config));
    });
    const auto port = runner.Start("127.0.0.1", 0).value();
    {
        LudoTestClient first(port, TokenFor("erin"));
        ASSERT_TRUE(first.WaitForPush("CONNECTION_SUCCESS"));
        LudoTestClient second(port, TokenFor("finn"));
        // The refusal reaches the client as an error, so that is what the test waits for.
        ASSERT_TRUE(second.WaitFor([&] { return !second.Errors().empty(); }));
        EXPECT_FALSE(second.Connected());
        // Asked after the refusal, to show that the first connection is still being served.
        EXPECT_TRUE(first.Request("HEART_BEAT", std::string(R"({"data":{"Nid":1}})")));
    }  // the players leave first, so that stopping waits for no close handshake
    runner.Stop();
    servers::ServerLog::SetSink({});
}

TEST_F(LudoServerTest, WholeMatchesWithTwoPlayersAndTwoBotsInEachVariant) {
    // At scale 100 a turn of 60 seconds lasts 0.6 real seconds, which is what the clients have to
    // answer in.
    StartServer(100.0, 60);
    for (const std::string variantName : {"NUMBER", "DICE", "CLASSIC"}) {
        SCOPED_TRACE(variantName);
        const auto variant = *ParseVariant(variantName);
        // The three matches share one server, so the names carry the variant and each match has
        // users of its own.
        auto alice = Connect("alice-" + variantName);
        auto bob = Connect("bob-" + variantName);
        const int aliceSeat = SignUp(*alice, HostSignUp("alice-" + variantName, variantName, 4, true));
        const int bobSeat = SignUp(*bob, HostSignUp("bob-" + variantName, variantName, 4, true));
        EXPECT_NE(aliceSeat, bobSeat);
        Autoplay(*alice, aliceSeat, variant);
        Autoplay(*bob, bobSeat, variant);

        const auto finished = [](LudoTestClient& c) { return !c.Named("BATTLE_FINISH").empty(); };
        ASSERT_TRUE(WaitForAll(
            {alice.get(), bob.get()}, [&] { return finished(*alice) && finished(*bob); }, 120s));

        for (auto* client : {alice.get(), bob.get()}) {
            ExpectPushesReadAsTheirRecords(*client);
            const auto join = client->Last<LudoClassic::JoinTableResponce>("JOIN_TABLE");
            EXPECT_EQ(join.data.playerInfo.size(), 4u);
            // NUMBER deals its 24 numbers to the table in advance. In the other variants a value
            // comes from a roll, so the list is empty.
            EXPECT_EQ(join.data.playerMoves.size(), variant == LudoVariant::Number ? 24u : 0u);
            EXPECT_EQ(client->Named("GAME_TIMER_START").size(), 1u);
            // The timer for the whole match starts once in DICE and not at all in NUMBER or
            // CLASSIC.
            EXPECT_EQ(client->Named("MAIN_GAME_TIMER_START").size(), variant == LudoVariant::Dice ? 1u : 0u);
            EXPECT_FALSE(client->Named("MOVE_TOKEN").empty());
            const auto result = client->Last<LudoClassic::BattleFinish>("BATTLE_FINISH");
            ASSERT_EQ(result.data.payload.players.size(), 4u);
            // The first entry has to be someone who did not lose. The exact word is left open, so
            // the check doesn't demand one particular kind of result.
            EXPECT_NE(result.data.payload.players.front().winType, "lost");
        }
        // Both players saw the same match.
        EXPECT_EQ(alice->Named("MOVE_TOKEN").size(), bob->Named("MOVE_TOKEN").size());
        // Compares the complete final message, so the order of the players and all their results
        // have to agree for both clients.
        EXPECT_EQ(alice->Named("BATTLE_FINISH").back().message, bob->Named("BATTLE_FINISH").back().message);
    }
}

TEST_F(LudoServerTest, APlayerWhoDropsMidTurnGetsTheRunningTableBack) {
    // A low scale keeps the first turn running while Alice drops and returns; the remaining time
    // is checked further down.
    StartServer(2.0);
    auto alice = Connect("alice");
    auto bob = Connect("bob");
    SignUp(*alice, HostSignUp("alice", "NUMBER", 2, false));
    SignUp(*bob, HostSignUp("bob", "NUMBER", 2, false));
    ASSERT_TRUE(alice->WaitForPush("USER_TURN_START", 10s));
    const auto turn = alice->Last<LudoClassic::UserTimeStart>("USER_TURN_START");
    // The first to sign up sits at seat 0 and has the first turn, so Alice drops out of her own
    // turn.
    ASSERT_EQ(turn.data.startTurnSeatIndex, 0);
    const std::string tableId = alice->Last<LudoClassic::JoinTableResponce>("JOIN_TABLE").data.tableId;

    // Closing ends the connection and reset destroys the client, so the pushes seen later can only
    // belong to the new one.
    alice->Close();
    alice.reset();
    auto back = Connect("alice");
    LudoClassic::Reconnect reconnect;
    reconnect.data.roomName = tableId;
    reconnect.data.userId = "alice";
    const auto answer = back->Request("RECONNECTION", reconnect);
    ASSERT_TRUE(answer);
    const auto rejoin = wire::FromJson<LudoClassic::SignUpResponce>(*answer);
    ASSERT_TRUE(rejoin) << rejoin.error().Message();
    const auto& data = *rejoin->data;
    EXPECT_TRUE(data.isAbleToReconnect);
    EXPECT_EQ(data.tableState, "PLAYING");
    EXPECT_EQ(data.roomName, tableId);
    EXPECT_EQ(data.thisPlayerSeatIndex, 0);
    EXPECT_EQ(data.userTurnDetails.currentTurnSeatIndex, 0);
    // The interrupted turn keeps its value. A newly dealt one would let a player change their
    // number by reconnecting.
    EXPECT_EQ(data.userTurnDetails.diceValue, turn.data.diceValue);
    EXPECT_GT(data.userTurnDetails.remainingTimer, 0.0f);
    EXPECT_EQ(data.playerInfo.size(), 2u);
    EXPECT_EQ(data.playerMoves.size(), 24u);

    // A fresh SIGNUP of the same player lands at the same running table too.
    const auto again = back->Request("SIGNUP", HostSignUp("alice", "NUMBER", 2, false));
    ASSERT_TRUE(again);
    EXPECT_TRUE((*again)["data"]["isAbleToReconnect"].get<bool>());
    EXPECT_EQ((*again)["data"]["roomName"], tableId);

    // And the rejoined player plays on: the move reaches both players.
    LudoClassic::MoveToken move;
    // In NUMBER the tokens begin on the start box, and with at most 6 to walk none can pass home,
    // so any index from 0 to 3 would do on this first turn.
    move.data.tokenMove = 2;
    const auto ack = back->Request("MOVE_TOKEN", move);
    ASSERT_TRUE(ack);
    EXPECT_TRUE((*ack)["success"].get<bool>()) << ack->dump();
    ASSERT_TRUE(bob->WaitFor([&] { return !bob->Named("MOVE_TOKEN").empty(); }, 10s));
    EXPECT_TRUE(back->WaitFor([&] { return !back->Named("MOVE_TOKEN").empty(); }, 10s));
    // Bob sees the value from before the drop, so the same turn was carried on and not replaced by
    // a new one.
    EXPECT_EQ(bob->Last<LudoClassic::TokenMove>("MOVE_TOKEN").data.movementValue, turn.data.diceValue);
}

TEST_F(LudoServerTest, ASecondConnectionOfTheSameUserSendsTheFirstToThePlatform) {
    StartServer(1.0);
    auto first = Connect("carol");
    // Connect waits for its success push, so the first connection is fully established when the
    // second arrives, and the order between them is certain.
    auto second = Connect("carol");
    // Both parts matter: the popup has to be delivered before the connection closes, or the client
    // would not learn why it lost it.
    ASSERT_TRUE(first->WaitFor([&] { return !first->Named("SHOW_POPUP").empty() && !first->Connected(); }, 10s));
    const auto popup = first->Last<LudoClassic::PopUp>("SHOW_POPUP");
    EXPECT_TRUE(popup.data.isRedirectToPlatform);
    EXPECT_EQ(popup.data.popupType, "commonPopup");
    EXPECT_TRUE(second->Connected());
    // The newer connection is the one that stays, so it gets no popup.
    EXPECT_TRUE(second->Named("SHOW_POPUP").empty());
}

TEST_F(LudoServerTest, AHugePeerFieldIsLoggedShortAndNotEchoedAndARefusalFloodIsThrottled) {
    // The sink can be called on the server's thread while the test thread runs, so the lines are
    // kept behind a lock.
    std::mutex mutex;
    std::vector<std::string> lines;
    servers::ServerLog::SetSink([&](std::string_view line) {
        std::lock_guard lock(mutex);
        lines.emplace_back(line);
    });
    StartServer(1.0);
    auto dan = Connect("dan");
    auto signUp = HostSignUp("dan", "DICE", 4, true);
    signUp.data.gameModeName = std::string(60000, 'x');  // under the frame limit, as a client may send it
    const auto answer = dan->Request("SIGNUP", signUp);
    ASSERT_TRUE(answer);
    EXPECT_FALSE((*answer)["success"].get<bool>());
    // A name of 60000 characters has to come back in an answer of less than 400 bytes, so the
    // value is cut before it is quoted.
    EXPECT_LT(answer->dump().size(), 400u) << answer->dump().substr(0, 400);
    // The quoted value ends in an ellipsis and a bracket whose digits begin with 600, as the full
    // length of 60000 does.
    EXPECT_NE((*answer)["error"].get<std::string>().find("xxx... (600"), std::string::npos);

    // Real time is measured because the number of log lines allowed depends on how long the flood
    // lasts.
    const auto start = std::chrono::steady_clock::now();
    constexpr int kFlood = 200;
    for (int i = 0; i < kFlood; ++i) {
        // Text where a number belongs, so the requests are refused. The loop doesn't wait for
        // answers, which keeps the flood as dense as possible.
        dan->Socket().EmitWithAck("MOVE_TOKEN", {std::string("{\"data\":{\"tokenMove\":\"x\"}}")},
                                  [](const net::Args&) {});
    }
    ASSERT_TRUE(dan->Request("HEART_BEAT", std::string(R"({"data":{"Nid":1}})")));  // after the flood's answers
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    // The server is stopped and the sink removed before the lines are read below, which is why
    // that loop takes no lock.
    runner_->Stop();
    servers::ServerLog::SetSink({});

    std::size_t longest = 0;
    int floodLines = 0;
    bool hugeLogged = false;
    for (const auto& line : lines) {
        longest = std::max(longest, line.size());
        floodLines += line.find("MOVE_TOKEN refused") != std::string::npos;
        hugeLogged |=
            line.find("unknown game mode") != std::string::npos && line.find("xxx... (600") != std::string::npos;
    }
    EXPECT_TRUE(hugeLogged);
    EXPECT_LE(longest, servers::ServerLog::kMaxLineBytes + 64);
    // Allows a full window of lines for each second of the flood and for two more. The seconds are
    // cut to a whole number and the flood may start in the middle of a window: 1.7 seconds count
    // as 1 and allow three windows.
    EXPECT_LE(floodLines, static_cast<int>(servers::LogThrottle::kLinesPerWindow * (seconds.count() + 2)));
}

TEST_F(LudoServerTest, HandshakesWithoutAValidTokenAreRefused) {
    StartServer(1.0);
    // The forged token is still current but signed with another secret, and the expired one has
    // the right secret but ended a second ago. Each therefore has a single reason to be refused.
    const struct {
        std::string name;
        std::string token;
        std::string reason;
    } cases[] = {
        {"no token", "", "unauthorized: missing token"},
        {"forged", servers::MintToken("other-secret", "dave", Now() + 3600), "unauthorized: bad signature"},
        {"expired", servers::MintToken(kSecret, "dave", Now() - 1), "unauthorized: token expired"},
        {"garbage", "not a token", "unauthorized: malformed token"},
    };
    for (const auto& c : cases) {
        // Built directly, because Connect would wait for a success push that must not come here.
        LudoTestClient client(port_, c.token);
        ASSERT_TRUE(client.WaitFor([&] { return !client.Errors().empty(); }, 10s)) << c.name;
        EXPECT_EQ(client.Errors().front(), c.reason) << c.name;
        // No push may slip out to a client whose handshake failed.
        EXPECT_TRUE(client.Pushes().empty()) << c.name;
    }
}

TEST_F(LudoServerTest, MalformedForeignAndOutOfTurnRequestsAreRefusedAndChangeNothing) {
    StartServer(2.0);
    auto alice = Connect("alice");
    auto bob = Connect("bob");
    SignUp(*alice, HostSignUp("alice", "DICE", 2, false));
    SignUp(*bob, HostSignUp("bob", "DICE", 2, false));
    // Waits until the table is playing, with the first turn going to Alice. Bob's roll and move
    // are then refused because of the turn and not because the match has yet to start.
    ASSERT_TRUE(bob->WaitForPush("USER_TURN_START", 15s));
    LudoClassic::MoveToken move;
    move.data.tokenMove = 0;
    const struct {
        std::string name;
        std::string event;
        std::string text;
        // Empty where the answer is checked just for the general words about a malformed request,
        // as the rest of the text comes from the reader.
        std::string error;
    } cases[] = {
        {"SIGNUP for another user", "SIGNUP", wire::Write(HostSignUp("mallory", "DICE", 2, false)),
         "the SIGNUP names another user than the token"},
        {"bob rolls out of turn", "DICE_ANIMATION_STARTED", "{}", "not your turn"},
        {"bob moves out of turn", "MOVE_TOKEN", wire::Write(move), "not your turn"},
        {"text that is not JSON", "MOVE_TOKEN", "{tokenMove:", ""},
        {"a field of the wrong type", "MOVE_TOKEN", R"({"data":{"tokenMove":"two"}})", ""},
        {"an event only the server sends", "USER_TURN_START", "{}", "unknown request"},
        {"a name outside the catalogue", "PLAY_CHESS", "{}", "unknown request"},
        {"a heartbeat without its number", "HEART_BEAT", R"({"data":{}})", "malformed HEART_BEAT: data.Nid is missing"},
    };
    for (const auto& c : cases) {
        const auto answer = bob->Request(c.event, c.text);
        ASSERT_TRUE(answer) << c.name;
        EXPECT_FALSE((*answer)["success"].get<bool>()) << c.name;
        // A refusal has no data, which is how SignUp and RefusalIn tell it from an accepted
        // request.
        EXPECT_FALSE(answer->contains("data")) << c.name;
        if (!c.error.empty()) {
            EXPECT_EQ((*answer)["error"], c.error) << c.name;
        } else {
            EXPECT_NE((*answer)["error"].get<std::string>().find("malformed request"), std::string::npos) << c.name;
        }
    }
    // Nothing happened on the table: no roll, no move, and the turn is still Alice's first.
    bob->WaitFor([] { return false; }, 200ms);
    // The wait above has a condition that never holds, so it lasts its full 200 ms and gives a
    // wrongly relayed push time to arrive before these counts.
    EXPECT_TRUE(bob->Named("DICE_ANIMATION_STARTED").empty());
    EXPECT_TRUE(bob->Named("MOVE_TOKEN").empty());
    EXPECT_EQ(bob->Named("USER_TURN_START").size(), 1u);
}

TEST_F(LudoServerTest, HeartbeatsEmojiAndScoreChecksAreAnswered) {
    StartServer(5.0);
    auto alice = Connect("alice");
    auto bob = Connect("bob");
    SignUp(*alice, HostSignUp("alice", "NUMBER", 2, false));
    SignUp(*bob, HostSignUp("bob", "NUMBER", 2, false));
    ASSERT_TRUE(bob->WaitForPush("USER_TURN_START", 15s));

    // The number comes once as 7 and once as the text 8. The comparison is between JSON values, so
    // the answer has to keep the type as well as the digits.
    for (const auto* beat : {R"({"metrics":{"uuid":"x"},"data":{"Nid":7}})", R"({"data":{"Nid":"8"}})"}) {
        const auto answer = alice->Request("HEART_BEAT", beat);
        ASSERT_TRUE(answer);
        EXPECT_EQ((*answer)["data"]["Nid"], nlohmann::json::parse(beat)["data"]["Nid"]);
    }

    LudoClassic::LudoNumberEmojiDataClass::EmojiRequest emoji;
    emoji.en = "EMOJI";
    emoji.data.userId = "mallory";  // the token says who sends, not the request
    emoji.data.emoji = 3;
    ASSERT_TRUE(bob->Request("EMOJI", emoji));
    // The emoji goes back to its sender as well as to the table mate.
    ASSERT_TRUE(bob->WaitFor([&] { return !bob->Named("EMOJI").empty(); }, 5s));
    ASSERT_TRUE(alice->WaitFor([&] { return !alice->Named("EMOJI").empty(); }, 5s));
    EXPECT_EQ(alice->Last<LudoClassic::LudoNumberEmojiDataClass::EmojiResponse>("EMOJI").Data->userId, "bob");
    EXPECT_EQ(bob->Last<LudoClassic::LudoNumberEmojiDataClass::EmojiResponse>("EMOJI").Data->emoji, 3);

    LudoClassic::ScoreView score;
    score.data.seatIndex = 0;
    score.data.tokenIndex = 1;
    ASSERT_TRUE(bob->Request("SCORE_CHECK", score));
    ASSERT_TRUE(bob->WaitFor([&] { return !bob->Named("SCORE_CHECK").empty(); }, 5s));
    EXPECT_EQ(bob->Last<LudoClassic::ScoreViewRes>("SCORE_CHECK").data.tokenIndex, 1);
    // Unlike an emoji, a score check is answered to the player who asked and to nobody else at the
    // table.
    EXPECT_TRUE(alice->Named("SCORE_CHECK").empty());

    LudoClassic::LevaeTable leave;
    leave.data.userSelfLeave = true;
    const auto left = bob->Request("LEAVE_TABLE", leave);
    ASSERT_TRUE(left);
    EXPECT_TRUE((*left)["data"]["success"].get<bool>());
    // At a two-seat table the second player gets seat 2 and not 1, which puts the two starts half
    // the ring apart, at shared boxes 0 and 26.
    EXPECT_EQ((*left)["data"]["playerSeatIndex"], 2);
    // Bob's leaving ends the match, since Alice is the one player left, and she has to be first in
    // the result.
    ASSERT_TRUE(alice->WaitFor([&] { return !alice->Named("BATTLE_FINISH").empty(); }, 5s));
    EXPECT_EQ(alice->Last<LudoClassic::BattleFinish>("BATTLE_FINISH").data.payload.players.front().userId, "alice");
    ExpectPushesReadAsTheirRecords(*alice);
}

TEST_F(LudoServerTest, SignUpsNestedAHundredAndFiftyThousandDeepAreRefusedWhileAMatchPlaysOn) {
    // A frame limit far above the server's own, so that the nesting reaches the readers.
    StartServer(10.0, 60, 1024 * 1024);
    // This match plays by itself during the whole test. If the nested requests blocked or ended
    // the server, its moves would stop.
    StartAMatch();
    servers::testing::RawSocketIoPeer mallory(port_, TokenFor("mallory"));
    ASSERT_TRUE(mallory.WaitForConnect());
    const std::string deep = servers::testing::NestedUnder("data", 150000);
    // As a text, the nesting sits inside a JSON string and comes up when the request is read. As a
    // raw argument it is part of the packet itself and comes up when the packet is decoded. Both
    // routes have to withstand it.
    const struct {
        std::string name;
        std::string argument;
    } cases[] = {
        {"as a text", nlohmann::json(deep).dump()},
        {"as a raw argument", deep},
    };
    // An answer is matched to its request by this id, so each request on the connection takes a
    // new one.
    std::uint64_t id = 1;
    for (const auto& c : cases) {
        // The wording is left open. What counts is that a refusal came back at all, within the
        // longer bound of 20 seconds.
        EXPECT_NE(RefusalIn(mallory.Request(id++, R"("SIGNUP")", c.argument, 20s)), "") << c.name;
    }
    // Counted from here on, so these moves were made after the nested requests had been handled.
    EXPECT_TRUE(ExpectMoreMoves(3));
    // Mallory's own connection still serves her.
    EXPECT_EQ(RefusalIn(mallory.Request(id++, R"("HEART_BEAT")", R"("{\"data\":{\"Nid\":1}}")")), "");
}

TEST_F(LudoServerTest, TheFrameLimitFitsTheLargestSignUpAndEndsOnlyTheConnectionThatPassesIt) {
    StartServer(10.0, 60);
    StartAMatch();
    // The largest real sign-up: every field at its bound and a long platform token.
    auto largest = HostSignUp(std::string(256, 'u'), "NUMBER", 4, true);
    // These five fields share one bound and are filled through pointers; the name and the token
    // get lengths of their own below.
    for (auto* field : {&largest.data.userProfile, &largest.data.lobbyId, &largest.data.gameModeId,
                        &largest.data.deviceId, &largest.data.gameId}) {
        *field = std::string(servers::kLongestSignUpField, 'x');
    }
    largest.data.username = std::string(servers::kLongestPlayerName, 'n');
    largest.data.acessToken = std::string(4096, 't');
    // The token has to name the same 256-character user as the sign-up. Otherwise the server would
    // refuse it for the mismatch and the test would say nothing about size.
    auto carol = Connect(std::string(256, 'u'));
    const auto answer = carol->Request("SIGNUP", largest);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->contains("data")) << answer->dump().substr(0, 200);

    servers::testing::RawSocketIoPeer mallory(port_, TokenFor("mallory"));
    ASSERT_TRUE(mallory.WaitForConnect());
    // Deep, but inside the frame limit: refused by the readers.
    const std::string deep = servers::testing::NestedUnder("data", 30000);
    // Sent inside a string and then as a bare argument, so both readers meet the nesting. The
    // connection has to survive both, because the next step needs it open.
    EXPECT_NE(RefusalIn(mallory.Request(1, R"("SIGNUP")", nlohmann::json(deep).dump())), "");
    EXPECT_NE(RefusalIn(mallory.Request(2, R"("SIGNUP")", deep)), "");
    // Past the frame limit: the connection ends.
    mallory.Send("23[\"SIGNUP\",\"" + std::string(100 * 1024, 'x') + "\"]");
    // The packet is over 100 KiB, and StartServer was given no larger limit here, so the default
    // applies. The connection is expected to close without an answer to id 3.
    EXPECT_TRUE(mallory.WaitFor([&] { return mallory.Closed(); }, 10s));
    EXPECT_TRUE(ExpectMoreMoves(3));
}

TEST_F(LudoServerTest, APacketThatDoesNotDecodeButAsksForAnAnswerGetsAnError) {
    StartServer(1.0);
    servers::testing::RawSocketIoPeer mallory(port_, TokenFor("mallory"));
    ASSERT_TRUE(mallory.WaitForConnect());
    const struct {
        std::string name;
        // The packet's first digit, 2, is the Socket.IO type for an event and the next is the ack
        // id: 27 asks for an answer under id 7. The id stands before the JSON, so it can be read
        // even when the rest can't.
        std::uint64_t id;
        std::string packet;
    } cases[] = {
        {"cut short", 7, R"(27["SIGNUP",{"data":)"},
        {"not JSON", 8, R"(28["SIGNUP",{data:1}])"},
        {"no event name", 9, R"(29[{"data":{}}])"},
    };
    for (const auto& c : cases) {
        mallory.Send(c.packet);
        // Waits for the ack under the packet's own id, so an error sent without an id or under
        // another one would not count.
        EXPECT_NE(RefusalIn(mallory.WaitForAck(c.id, 10s)).find("malformed request"), std::string::npos) << c.name;
    }
}

TEST_F(LudoServerTest, AnEmojiBurstOfTwoThousandReachesTheTableMateAsAHandful) {
    std::mutex logMutex;
    std::vector<std::string> log;
    servers::ServerLog::SetSink([&](std::string_view line) {
        std::lock_guard lock(logMutex);
        log.emplace_back(line);
    });
    // Takes the lock because the server is still running and may be adding to the log while the
    // lines are counted.
    const auto burstLines = [&] {
        std::lock_guard lock(logMutex);
        return std::count_if(log.begin(), log.end(), [](const std::string& line) {
            return line.find("emoji requests come faster") != line.npos;
        });
    };
    // With a running clock the number of emoji let through would depend on how fast the machine
    // is. The frozen clock also keeps the match from starting, and emoji pass between seated
    // players all the same.
    StartServer(1.0, TableTimings{}.turnSeconds, LudoServerConfig{}.maxPayload, &frozenClock_);
    auto alice = Connect("alice");
    auto bob = Connect("bob");
    SignUp(*alice, HostSignUp("alice", "NUMBER", 2, false));
    SignUp(*bob, HostSignUp("bob", "NUMBER", 2, false));

    LudoClassic::LudoNumberEmojiDataClass::EmojiRequest emoji;
    emoji.data.emoji = 5;
    const std::string text = wire::Write(emoji);
    int answered = 0;
    int refused = 0;
    const auto send = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // The handlers run during the waits below and change the two counters by reference, so
            // the counters have to outlive every pending answer.
            bob->Socket().EmitVolatileWithAck("EMOJI", {text}, [&](const net::Args& args) {
                ++answered;
                const auto answer = nlohmann::json::parse(args.at(0).get<std::string>());
                refused += answer["success"].get<bool>() ? 0 : 1;
            });
        }
    };
    constexpr int kBurst = 2000;
    send(kBurst);
    ASSERT_TRUE(bob->WaitFor([&] { return answered == kBurst; }, 60s));
    // The last emoji a table mate could get would have been relayed before the last answer.
    ASSERT_TRUE(WaitForAll(
        {alice.get(), bob.get()}, [&] { return bob->Named("EMOJI").size() >= 4; }, 10s));
    // The condition never holds, so this waits out 300 ms in which a fifth emoji would show up.
    WaitForAll(
        {alice.get(), bob.get()}, [] { return false; }, 300ms);
    // Four emoji pass before the allowance is used up, and the sender sees the same four. The
    // other 2000 - 4 = 1996 requests are refused, and together they leave a single line in the
    // log.
    EXPECT_EQ(alice->Named("EMOJI").size(), 4u);
    EXPECT_EQ(bob->Named("EMOJI").size(), 4u);
    EXPECT_EQ(refused, kBurst - 4);
    EXPECT_EQ(burstLines(), 1);

    // A second later two more may go; the rest of a new flood is refused and logged once more.
    runner_->RunOnServerThread([&] { frozenClock_.Advance(std::chrono::seconds(1)); });
    // The clock was moved on the server's thread before these go out, so the whole new burst meets
    // the refilled allowance.
    send(100);
    ASSERT_TRUE(bob->WaitFor([&] { return answered == kBurst + 100; }, 20s));
    ASSERT_TRUE(WaitForAll(
        {alice.get(), bob.get()}, [&] { return alice->Named("EMOJI").size() >= 6; }, 10s));
    WaitForAll(
        {alice.get(), bob.get()}, [] { return false; }, 300ms);
    EXPECT_EQ(alice->Named("EMOJI").size(), 6u);
    // One second gives back two: of the 100 new requests 98 are refused, which makes 1996 + 98 =
    // 2094, and Alice's count rises from 4 to 6.
    EXPECT_EQ(refused, kBurst - 4 + 98);
    EXPECT_EQ(burstLines(), 2);
    // Other kinds of request have rates of their own.
    const auto beat = bob->Request("HEART_BEAT", R"({"data":{"Nid":1}})");
    ASSERT_TRUE(beat);
    EXPECT_EQ((*beat)["data"]["Nid"], 1);
    // The sink refers to the log and the mutex of this test, so it is removed before they go out
    // of scope; the server itself runs on until TearDown.
    servers::ServerLog::SetSink({});
}

TEST_F(LudoServerTest, SignUpsPlayForTheCatalogueAmountsAndAreRefusedWhenTheyNameOthers) {
    std::mutex logMutex;
    std::vector<std::string> log;
    servers::ServerLog::SetSink([&](std::string_view line) {
        std::lock_guard lock(logMutex);
        log.emplace_back(line);
    });
    StartServer(1.0);
    // What the table a user sits at pays its winners; -1 when they sit nowhere.
    const auto prizeAt = [&](const std::string& userId) {
        double prize = -1;
        // The tables belong to the server's thread, so the lookup is done there. The result is
        // written by reference and is in place when the call returns.
        runner_->RunOnServerThread([&] {
            if (const Table* table = server_->Tables().TableOf(userId)) {
                prize = table->Settings().winningAmount;
            }
        });
        return prize;
    };
    const struct {
        std::string name;
        std::string userId;
        // Alters a sign-up that would otherwise be accepted. Where a refusal is expected, one
        // field is changed, so the refusal can be traced to it.
        std::function<void(LudoClassic::SignRequestDataSDK&)> change;
        std::string refusal;  // empty: seated
        // Alice gets the catalogue's 18.5. Dave asks for 1e308 in a lobby the catalogue doesn't
        // know and gets a table that pays 0. Carol is refused throughout and so stays at -1.
        double prize;
    } cases[] = {
        {"as the catalogue says", "alice", [](auto&) {}, "", 18.5},
        {"a negative prize", "carol", [](auto& d) { d.winningAmount = "-5"; }, "winningAmount is not a decimal amount",
         -1},
        {"a huge prize", "carol", [](auto& d) { d.winningAmount = "1e308"; },
         "lobby test-2-people pays 18.5 to win, not 1e+308", -1},
        {"no entry fee", "carol", [](auto& d) { d.entryFee = "0"; },
         "lobby test-2-people has an entry fee of 10, not 0", -1},
        {"other seats", "carol", [](auto& d) { d.maxPlayer = 3; }, "lobby test-2-people seats 2 players, not 3", -1},
        {"a long name", "carol", [](auto& d) { d.username = std::string(servers::kLongestPlayerName + 1, 'n'); },
         "username is longer than 64 bytes", -1},
        {"a lobby outside the catalogue", "dave",
         [](auto& d) {
             d.lobbyId = "garage";
             d.winningAmount = "1e308";
             d.entryFee = "100";
         },
         "", 0},
    };
    for (const auto& c : cases) {
        auto client = Connect(c.userId);
        auto request = HostSignUp(c.userId, "NUMBER", 2, false);
        c.change(request.data);
        const auto answer = client->Request("SIGNUP", request);
        ASSERT_TRUE(answer) << c.name;
        if (c.refusal.empty()) {
            EXPECT_TRUE(answer->contains("data")) << c.name << ": " << answer->dump();
        } else {
            EXPECT_EQ((*answer)["error"], c.refusal) << c.name;
        }
        // Checked after refusals too: an error answer must not leave the user sitting at a table.
        EXPECT_EQ(prizeAt(c.userId), c.prize) << c.name;
    }
    // The server is still running and can write to the log, so it is read under the lock.
    std::lock_guard lock(logMutex);
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) {
                                return line.find("lobby garage is not in the lobby catalogue; it plays for no money") !=
                                       line.npos;
                            }),
              1);
    servers::ServerLog::SetSink({});
}

}  // namespace
}  // namespace ludo_server::testing
