/*
 * Tests the lobby and its tables from outside, on a virtual clock that the tests advance
 * themselves. A test signs players up, cuts, misses, leaves or disconnects, lets virtual seconds
 * pass, and then checks the messages the lobby handed to the recording outbox, each kept with its
 * recipient, event name and time. The fixture's helpers read that record back, or look into a
 * running match to find what can be cut or missed. Nothing is in the air until the start
 * count-down has passed, so tests of play advance the clock that far first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Events/FruitFlight.h"
#include "Events/FruitKinds.h"
#include "Events/KalvexWire.h"
#include "kalvex_server/Lobby.h"
#include "kalvex_server/MatchPace.h"
#include "servers/ServerLog.h"
#include "servers/VirtualServerClock.h"
#include "wire/Reader.h"

namespace servers::kalvex {
namespace {

using namespace std::chrono_literals;

struct Sent {
    std::string userId;
    std::string event;
    std::string text;
    // Virtual time of sending, so the gap between two batches can be compared exactly, without
    // tolerance.
    ServerClock::Duration at;
};

class RecordingOutbox : public Outbox {
public:
    explicit RecordingOutbox(const ServerClock& clock) : clock_(clock) {}
    void Send(const std::string& userId, const std::string& text) override {
        // Parsing throws on text that is not JSON or has no EVENT, so a malformed message fails
        // the test at the moment it is sent.
        sent.push_back({userId, nlohmann::json::parse(text).at("EVENT").get<std::string>(), text, clock_.Now()});
    }
    std::vector<Sent> sent;

private:
    const ServerClock& clock_;
};

// A lobby on a virtual clock whose every message is recorded.
class LobbyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ServerLog::SetSink([this](std::string_view line) { log.emplace_back(line); });
    }
    // The sink captures this fixture and writes to its log, so it has to be removed before the
    // fixture is destroyed; a later log line would otherwise reach a dead object.
    void TearDown() override { ServerLog::SetSink({}); }

    // A public sign-up with an entry fee of 10 and a prize of 18; the amounts expected in the
    // result messages further down rest on these two numbers. It carries no table id, so a test
    // that returns to a known table must set one itself.
    static SignUpRequest Request(const std::string& userId, int seats, const std::string& lobbyId = "lobby-a") {
        SignUpRequest request;
        request.player = {userId, userId + " name", "https://avatars.test/" + userId + ".png", false};
        request.settings.seats = seats;
        request.settings.lobbyId = lobbyId;
        request.settings.gameId = "kalvex";
        request.settings.entryFee = 10;
        request.settings.winningAmount = 18;
        request.socketId = "socket-" + userId;
        return request;
    }

    void Advance(double seconds) {
        // The cast is needed because fractional seconds do not convert implicitly to a clock
        // duration of whole ticks; what is smaller than a tick is cut off.
        clock.Advance(std::chrono::duration_cast<ServerClock::Duration>(std::chrono::duration<double>(seconds)));
    }

    std::vector<std::string> Events(const std::string& userId) const {
        std::vector<std::string> events;
        for (const Sent& s : outbox.sent) {
            if (s.userId == userId)
                events.push_back(s.event);
        }
        return events;
    }

    // The pointers lead into outbox.sent, which may reallocate when another message is recorded.
    // Use them before the next call that makes the lobby send, and ask again afterwards.
    std::vector<const Sent*> All(const std::string& userId, const std::string& event) const {
        std::vector<const Sent*> found;
        for (const Sent& s : outbox.sent) {
            if (s.userId == userId && s.event == event)
                found.push_back(&s);
        }
        return found;
    }

    int Count(const std::string& userId, const std::string& event) const {
        return static_cast<int>(All(userId, event).size());
    }

    // The last message of that name sent to the user, read as the client reads it.
    template <class Record>
    Record Last(const std::string& userId, const std::string& event) const {
        const auto found = All(userId, event);
        if (found.empty()) {
            ADD_FAILURE() << "no " << event << " for " << userId;
            // The failure is recorded but the test goes on, with an empty record, so the checks
            // that follow may fail too; the first message is the one to read.
            return {};
        }
        auto record = wire::Read<Record>(found.back()->text);
        EXPECT_TRUE(record.has_value()) << found.back()->text;
        return record.has_value() ? *record : Record{};
    }

    // Dereferences both lookups unchecked, so the user must be seated at a table the lobby still
    // knows. CatchEveryFruit() makes that check itself before it calls this.
    const PlayerMatch& Play(const std::string& userId) const { return *lobby.TableOf(userId)->Player(userId); }

    // Lets the match run until the user has `count` fruits (not bombs) in the air.
    std::vector<int> ThrownFruits(const std::string& userId, std::size_t count) {
        // At most 200 steps of half a second, that is 100 virtual seconds. If enough fruits are
        // already flying, the clock does not move at all.
        for (int step = 0; step < 200; ++step) {
            // Collected anew in each step, since fruits may have left the air as time passed. A
            // kind that flies twice is listed twice, so the result can be passed to Cut() or
            // Miss() as it is.
            std::vector<int> kinds;
            for (int kind = 0; kind < Kalvex::kKindCount; ++kind) {
                if (kind == Kalvex::kBombNumber)
                    continue;
                for (int n = Play(userId).InAir().Count(kind); n > 0 && kinds.size() < count; --n)
                    kinds.push_back(kind);
            }
            if (kinds.size() == count)
                return kinds;
            Advance(0.5);
        }
        ADD_FAILURE() << "not enough thrown to " << userId;
        // Keeps the promised size, so that front() in ThrownFruit() stays valid even after a
        // failure.
        return std::vector<int>(count, -1);
    }
    int ThrownFruit(const std::string& userId) { return ThrownFruits(userId, 1).front(); }

    // Cuts, one at a time, every fruit in the user's air (bombs are left to fall).
    void CatchEveryFruit(const std::string& userId) {
        const Table* table = lobby.TableOf(userId);
        // A player without a table, or whose own game is over, has nothing to cut; tests keep
        // calling this after a match has ended.
        if (table == nullptr || table->Player(userId) == nullptr || !Play(userId).IsPlaying()) {
            return;
        }
        for (int kind = 0; kind < Kalvex::kKindCount; ++kind) {
            while (kind != Kalvex::kBombNumber && Play(userId).InAir().Count(kind) > 0) {
                // One fruit per call scores 1 and never makes a combo, so two players catching the
                // same batches keep equal scores. The count is read again after each cut, which
                // takes the fruit out of the air and so ends the loop.
                lobby.Cut(userId, std::vector{kind});
            }
        }
    }
    // Lets `seconds` pass for players who cut every fruit as soon as it flies,
    // so that nothing of theirs stays in the air long enough to count as missed.
    void AdvanceCatching(double seconds, const std::vector<std::string>& users) {
        constexpr double kStep = 0.25;
        for (double left = seconds; left > 0; left -= kStep) {
            // The last step is shortened to what is left: 0.6 seconds pass as 0.25, 0.25 and 0.1,
            // so the clock ends where the caller asked. Cutting follows each step, so a batch
            // thrown during it is caught at its end.
            Advance(std::min(kStep, left));
            for (const auto& user : users) {
                CatchEveryFruit(user);
            }
        }
    }

    // Looks only at what flies now: a kind that was thrown earlier and already cut also qualifies.
    // Returns the lowest such kind, or -1 if every fruit kind is in the air.
    int NeverThrown(const std::string& userId) const {
        for (int kind = 0; kind < Kalvex::kKindCount; ++kind) {
            if (kind != Kalvex::kBombNumber && Play(userId).InAir().Count(kind) == 0)
                return kind;
        }
        return -1;
    }

    void StartPair(const std::string& first = "ana", const std::string& second = "bob") {
        // The first sign-up opens a table for two and the second fills it, which starts the
        // count-down. When that has run out the match is in play, and the first player has seat 0,
        // the second seat 1.
        lobby.SignUp(Request(first, 2));
        lobby.SignUp(Request(second, 2));
        Advance(TableTimes::kStartCountDownSeconds);
    }

    bool Logged(const std::string& part) const {
        return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
    }

    // The order of these members matters: the outbox keeps a reference to the clock, and the lobby
    // is built from both. Members are destroyed in reverse, so the lobby goes first.
    VirtualServerClock clock;
    RecordingOutbox outbox{clock};
    Lobby lobby{clock, outbox, 1};
    std::vector<std::string> log;
};

TEST_F(LobbyTest, SoloMatchStartsInOrderAndGrowsItsPace) {
    lobby.SignUp(Request("ana", 1));
    // The whole list is compared, so an extra message or a changed order fails too. A solo table
    // is full at once and therefore sends no WAITING_PLAYER_TIMER.
    EXPECT_EQ(Events("ana"),
              (std::vector<std::string>{"SIGNUP", "JOIN_TABLE", "GAME_START_COUNT_DOWN", "DEFAULT_FRUITS"}));
    const auto signup = Last<Kalvex::SignupResponse>("ana", "SIGNUP");
    EXPECT_EQ(signup.data.id, "ana");
    EXPECT_FALSE(signup.data.reJoin);
    const auto join = Last<Kalvex::JointableResponseMain>("ana", "JOIN_TABLE");
    ASSERT_EQ(join.data.userJoinData.size(), 1u);
    EXPECT_EQ(join.data.userJoinData[0].userId, "ana");
    EXPECT_EQ(join.data.tableId.size(), 24u);
    EXPECT_EQ(Last<Kalvex::GameCountDown>("ana", "GAME_START_COUNT_DOWN").data.time,
              TableTimes::kStartCountDownSeconds);
    const auto kinds = Last<Kalvex::FruitStoreMain>("ana", "DEFAULT_FRUITS").data.defaultFruits;
    // The form with both end iterators also compares the lengths, so a list that is merely a
    // correct beginning does not pass.
    EXPECT_TRUE(std::equal(kinds.begin(), kinds.end(), Kalvex::kFruitKinds.begin(), Kalvex::kFruitKinds.end()));

    // Stops a tenth of a second short of the end, then takes that tenth, to pin the first batch to
    // the very end of the count-down.
    Advance(TableTimes::kStartCountDownSeconds - 0.1);
    EXPECT_EQ(Count("ana", "RANDOM_FRUITS_SINGLE"), 0);
    Advance(0.1);
    EXPECT_EQ(Count("ana", "RANDOM_FRUITS_SINGLE"), 1);
    // A solo player gets batches under RANDOM_FRUITS_SINGLE, players at a table for two under
    // RANDOM_FRUITS.
    EXPECT_EQ(Count("ana", "RANDOM_FRUITS"), 0);

    // Keep the player alive: only batch timing is looked at here.
    AdvanceCatching(MatchPace::kRampSeconds + 5, {"ana"});
    const auto batches = All("ana", "RANDOM_FRUITS_SINGLE");
    // With at least four batches the first gap and the last gap are measured on different pairs.
    // The interval must have shrunk from 2000 ms to 800 ms once the ramp is over.
    ASSERT_GT(batches.size(), 3u);
    EXPECT_EQ(batches[1]->at - batches[0]->at, 2000ms);
    EXPECT_EQ(batches.back()->at - batches[batches.size() - 2]->at, 800ms);
}

TEST_F(LobbyTest, TwoPlayersShareTheTableAndTheBatches) {
    lobby.SignUp(Request("ana", 2));
    EXPECT_EQ(Events("ana"), (std::vector<std::string>{"SIGNUP", "JOIN_TABLE", "WAITING_PLAYER_TIMER"}));
    EXPECT_EQ(Last<Kalvex::PlayertimerMain>("ana", "WAITING_PLAYER_TIMER").data.timer, TableTimes::kPublicWaitSeconds);

    lobby.SignUp(Request("bob", 2));
    // Bob fills the table, so he goes straight to the count-down and is never told to wait.
    EXPECT_EQ(Events("bob"),
              (std::vector<std::string>{"SIGNUP", "JOIN_TABLE", "GAME_START_COUNT_DOWN", "DEFAULT_FRUITS"}));
    for (const std::string user : {"ana", "bob"}) {
        const auto join = Last<Kalvex::JointableResponseMain>(user, "JOIN_TABLE");
        // Ana's last JOIN_TABLE must list both players too, which means she was sent a new one
        // when Bob sat down. Both see the same seat order, by time of joining.
        ASSERT_EQ(join.data.userJoinData.size(), 2u);
        EXPECT_EQ(join.data.userJoinData[0].userId, "ana");
        EXPECT_EQ(join.data.userJoinData[1].userId, "bob");
        EXPECT_EQ(join.data.userJoinData[1].seatIndex, 1);
    }

    Advance(TableTimes::kStartCountDownSeconds);
    // Both have to keep catching: a player who ran out of lives would get no more batches, and the
    // two counts would differ.
    AdvanceCatching(20, {"ana", "bob"});
    const auto forAna = All("ana", "RANDOM_FRUITS");
    const auto forBob = All("bob", "RANDOM_FRUITS");
    ASSERT_EQ(forAna.size(), forBob.size());
    ASSERT_GT(forAna.size(), 5u);
    for (std::size_t i = 0; i < forAna.size(); ++i) {
        // The whole text is compared, so both players get the same fruits in the same order and
        // neither has an advantage.
        EXPECT_EQ(forAna[i]->text, forBob[i]->text);
    }
}

struct PairingCase {
    const char* name;
    TableSettings first;
    TableSettings second;
    bool shareTable;
};

TEST_F(LobbyTest, OnlyPlayersAskingForTheSameTableShareIt) {
    // Private tables are matched by code alone: the case with code X1 asks from lobbies "a" and
    // "b" and still expects one table. Public ones need the same lobby and the same number of
    // seats.
    const auto settings = [](int seats, const char* lobbyId, bool isPrivate = false, const char* code = "") {
        TableSettings s;
        s.seats = seats;
        s.lobbyId = lobbyId;
        s.gameId = "kalvex";
        s.isPrivate = isPrivate;
        s.privateCode = code;
        return s;
    };
    const PairingCase cases[] = {
        {"same public lobby", settings(2, "a"), settings(2, "a"), true},
        {"other lobby", settings(2, "a"), settings(2, "b"), false},
        {"solo players", settings(1, "a"), settings(1, "a"), false},
        {"solo and pair", settings(2, "a"), settings(1, "a"), false},
        {"same private code", settings(2, "a", true, "X1"), settings(2, "b", true, "X1"), true},
        {"other private code", settings(2, "a", true, "X1"), settings(2, "a", true, "X2"), false},
        {"private and public", settings(2, "a", true, "X1"), settings(2, "a"), false},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // New names in each round, p0 and q0, then p1 and q1, because one lobby serves all cases
        // and a known name could be taken for a rejoin. The clock stands still, so players of
        // earlier rounds may still be waiting; only this round's two tables are compared.
        const std::string first = "p" + std::to_string(round), second = "q" + std::to_string(round++);
        // The seat count of 0 is a placeholder; the settings of the case replace it before the
        // sign-up.
        auto a = Request(first, 0), b = Request(second, 0);
        a.settings = c.first;
        b.settings = c.second;
        lobby.SignUp(a);
        lobby.SignUp(b);
        EXPECT_EQ(lobby.TableOf(first) == lobby.TableOf(second), c.shareTable);
    }
}

TEST_F(LobbyTest, NoOpponentInTimeEndsTheSearch) {
    lobby.SignUp(Request("ana", 2));
    auto privateRequest = Request("bob", 2);
    privateRequest.settings.isPrivate = true;
    privateRequest.settings.privateCode = "K7Q2";
    privateRequest.player.isHost = true;
    lobby.SignUp(privateRequest);
    const auto invite = Last<Kalvex::JointableResponseMain>("bob", "JOIN_TABLE").data;
    EXPECT_TRUE(invite.isPrivateTable);
    EXPECT_EQ(invite.privateTableInfo.code, "K7Q2");
    EXPECT_TRUE(invite.privateTableInfo.isHost);
    EXPECT_NE(invite.privateTableInfo.message.find("K7Q2"), std::string::npos);

    Advance(TableTimes::kPublicWaitSeconds);
    const auto publicMiss = Last<Kalvex::MatchNotFoundMain>("ana", "MATCH_NOT_FOUND").data;
    EXPECT_FALSE(publicMiss.isPrivateTable);
    // Both signed up at the same moment, so this shows that the private table outlasts the public
    // wait.
    EXPECT_EQ(Count("bob", "MATCH_NOT_FOUND"), 0);

    // Only the difference is added, since the public wait has already passed; in total the private
    // wait has now run out exactly.
    Advance(TableTimes::kPrivateWaitSeconds - TableTimes::kPublicWaitSeconds);
    const auto privateMiss = Last<Kalvex::MatchNotFoundMain>("bob", "MATCH_NOT_FOUND").data;
    EXPECT_TRUE(privateMiss.isPrivateTable);
    EXPECT_FALSE(privateMiss.alert.empty());
    EXPECT_FALSE(privateMiss.frAlert.empty());
    EXPECT_NE(privateMiss.alert, privateMiss.frAlert);

    // Searching again is a fresh start, not a rejoin into the dead table.
    lobby.SignUp(Request("ana", 2));
    EXPECT_FALSE(Last<Kalvex::SignupResponse>("ana", "SIGNUP").data.reJoin);
    EXPECT_EQ(Count("ana", "WAITING_PLAYER_TIMER"), 2);
}

TEST_F(LobbyTest, CutsScoreCombosAndReachTheOpponent) {
    StartPair();
    lobby.Cut("ana", std::vector{ThrownFruit("ana")});
    auto removed = Last<Kalvex::RemoveFruitMain>("ana", "REMOVE_FRUITS").data;
    EXPECT_EQ(removed.score, 1);
    EXPECT_EQ(removed.combo, "No combo");
    EXPECT_EQ(Last<Kalvex::OpponentScoreResMain>("bob", "OPPONENT_SCORE").data.opponent_Score, 1);

    // Two fruits in one cut add 4 points, not 2: the score goes from 1 to 5, and the opponent is
    // told the new total.
    lobby.Cut("ana", ThrownFruits("ana", 2));
    removed = Last<Kalvex::RemoveFruitMain>("ana", "REMOVE_FRUITS").data;
    EXPECT_EQ(removed.score, 1 + 4);
    EXPECT_EQ(removed.combo, "2");
    EXPECT_EQ(Last<Kalvex::OpponentScoreResMain>("bob", "OPPONENT_SCORE").data.opponent_Score, 5);
}

TEST_F(LobbyTest, CuttingWhatWasNeverThrownScoresNothing) {
    StartPair();
    // Remembered before the cuts, because the check is that no further score reaches Bob, not that
    // he never got one.
    const int opponentScores = Count("bob", "OPPONENT_SCORE");
    lobby.Cut("ana", std::vector{NeverThrown("ana")});
    lobby.Cut("ana", std::vector{NeverThrown("ana"), NeverThrown("ana")});
    lobby.Cut("ana", std::vector{Kalvex::kBombNumber});  // no bomb was thrown in the first seconds
    // A refused cut is still answered, with the unchanged score, so the client can correct what it
    // shows.
    const auto removed = Last<Kalvex::RemoveFruitMain>("ana", "REMOVE_FRUITS").data;
    EXPECT_EQ(removed.score, 0);
    EXPECT_EQ(removed.combo, "No combo");
    EXPECT_EQ(Count("bob", "OPPONENT_SCORE"), opponentScores);
    EXPECT_EQ(Count("ana", "GAMEOVER"), 0);
    EXPECT_TRUE(Logged("refused cut"));

    // A cut before sign-up, or by a stranger, reaches no table.
    lobby.Cut("eve", std::vector{0});
    EXPECT_TRUE(Events("eve").empty());
}

TEST_F(LobbyTest, ThreeMissesEndASoloMatchWithItsResult) {
    lobby.SignUp(Request("ana", 1));
    Advance(TableTimes::kStartCountDownSeconds);
    // Each turn waits for a fruit that really flies, since a miss of anything else is refused. The
    // three starting lives go to 2, 1 and 0, and the last one ends the match.
    for (int expected : {2, 1, 0}) {
        lobby.Miss("ana", std::vector{ThrownFruit("ana")});
        EXPECT_EQ(Last<Kalvex::MissFruitMain>("ana", "MISS_FRUIT").data.life, expected);
    }
    const auto over = Last<Kalvex::GameOverMain>("ana", "GAMEOVER").data;
    EXPECT_EQ(over.final_score, 0);
    EXPECT_EQ(over.user_Name, "ana name");
    const auto result = Last<Kalvex::WinningRootMain>("ana", "WINNER").data;
    EXPECT_EQ(result.userId, "ana");
    ASSERT_EQ(result.playerDetails.size(), 1u);
    // A solo player has no one to beat and is the winner even with a score of 0, with the full
    // prize of 18.
    EXPECT_TRUE(result.playerDetails[0].isWinner);
    EXPECT_EQ(result.playerDetails[0].amount, 18);
    EXPECT_EQ(result.playerDetails[0].user_profile_pic, "https://avatars.test/ana.png");

    const auto events = Events("ana");
    EXPECT_EQ(events.back(), "WINNER");
    const int batches = Count("ana", "RANDOM_FRUITS_SINGLE");
    // Ten seconds are several batch intervals, so a table that kept throwing after its result
    // would be noticed.
    Advance(10);
    EXPECT_EQ(Count("ana", "RANDOM_FRUITS_SINGLE"), batches);
}

TEST_F(LobbyTest, RefusedMissesCostNoLife) {
    lobby.SignUp(Request("ana", 1));
    Advance(TableTimes::kStartCountDownSeconds);
    lobby.Miss("ana", std::vector{NeverThrown("ana")});
    lobby.Miss("ana", std::vector{Kalvex::kBombNumber});
    // Neither a fruit that is not flying nor a bomb costs a life, yet the report is answered with
    // the lives that remain.
    EXPECT_EQ(Last<Kalvex::MissFruitMain>("ana", "MISS_FRUIT").data.life, kStartingLives);
    EXPECT_EQ(Play("ana").Lives(), kStartingLives);
}

TEST_F(LobbyTest, BombEndsOwnGameAndTheOtherWinsByPassingTheScore) {
    StartPair();
    // Both catch every fruit of the same batches, so they stay level until the bomb.
    while (Play("ana").InAir().Count(Kalvex::kBombNumber) == 0) {
        ASSERT_LT(clock.Now(), std::chrono::seconds(80)) << "no bomb thrown";
        CatchEveryFruit("ana");
        CatchEveryFruit("bob");
        Advance(0.25);
    }
    const int levelScore = Play("ana").Score();
    ASSERT_EQ(Play("bob").Score(), levelScore);
    // Cutting the bomb ends Ana's game at once and fixes her score at the common level, whatever
    // lives she had left.
    lobby.Cut("ana", std::vector{Kalvex::kBombNumber});
    EXPECT_EQ(Last<Kalvex::GameOverMain>("ana", "GAMEOVER").data.final_score, levelScore);
    EXPECT_EQ(Count("bob", "GAMEOVER"), 0);

    // The match goes on for bob alone.
    const int anaBatches = Count("ana", "RANDOM_FRUITS");
    // The miss costs Bob a life but leaves him level with Ana. Being level is not enough to win,
    // so no result may appear yet.
    lobby.Miss("bob", std::vector{ThrownFruit("bob")});
    EXPECT_EQ(Count("ana", "RANDOM_FRUITS"), anaBatches);
    EXPECT_EQ(Count("bob", "WINNER"), 0);

    // One more point takes him past her final score and decides the match at once: if both stood
    // at 12, he wins with 13. Time need not run out.
    lobby.Cut("bob", std::vector{ThrownFruit("bob")});
    for (const std::string user : {"ana", "bob"}) {
        const auto result = Last<Kalvex::WinningRootMain>(user, "WINNER").data;
        EXPECT_EQ(result.userId, "bob");
        ASSERT_EQ(result.playerDetails.size(), 2u);
        // The details stay in seat order, not in order of rank: Ana is entry 0 with nothing, Bob
        // entry 1 with the prize.
        EXPECT_FALSE(result.playerDetails[0].isWinner);
        EXPECT_EQ(result.playerDetails[0].amount, 0);
        EXPECT_TRUE(result.playerDetails[1].isWinner);
        EXPECT_EQ(result.playerDetails[1].final_score, levelScore + 1);
        EXPECT_EQ(result.playerDetails[1].amount, 18);
    }
}

TEST_F(LobbyTest, LevelScoresAtTimeUpAreATie) {
    StartPair();
    // Both catch every fruit of the same batches.
    AdvanceCatching(MatchPace::kMatchSeconds - 0.5, {"ana", "bob"});
    EXPECT_EQ(Count("ana", "TIE_GAME"), 0);
    Advance(0.5);
    for (const std::string user : {"ana", "bob"}) {
        const auto tie = Last<Kalvex::TieResMain>(user, "TIE_GAME").data;
        EXPECT_EQ(tie.currentUser, user);
        ASSERT_EQ(tie.playerDetails.size(), 2u);
        // In a tie each player gets 10, the same as the entry fee in Request(), and not the prize
        // of 18. Only currentUser differs between the two messages.
        EXPECT_EQ(tie.playerDetails[0].amount, 10);
        EXPECT_EQ(tie.playerDetails[1].userId, "bob");
    }
}

TEST_F(LobbyTest, LeavingHandsTheMatchToTheOtherPlayer) {
    StartPair();
    lobby.Leave("ana", lobby.TableOf("ana")->Id());
    // Both are told who left, but only the player who stays gets the result.
    for (const std::string user : {"ana", "bob"}) {
        EXPECT_EQ(Last<Kalvex::LeaveTableResponse>(user, "LEAVE_TABLE_RESPONSE").data.userId, "ana");
    }
    const auto result = Last<Kalvex::SingleWinnerMain>("bob", "SINGLE_WINNER").data;
    EXPECT_EQ(result.userId, "bob");
    EXPECT_NE(result.message, "Game Tie");
    ASSERT_EQ(result.playerDetails.size(), 2u);
    EXPECT_TRUE(result.playerDetails[1].isWinner);
    EXPECT_EQ(Count("ana", "SINGLE_WINNER"), 0);

    // The leaver's next sign-up is a new match.
    lobby.SignUp(Request("ana", 2));
    EXPECT_FALSE(Last<Kalvex::SignupResponse>("ana", "SIGNUP").data.reJoin);
}

TEST_F(LobbyTest, LeavingWhileWaitingFreesTheSeat) {
    lobby.SignUp(Request("ana", 2));
    // An empty table id is accepted here: the player is still found and taken off the waiting
    // table.
    lobby.Leave("ana", "");
    EXPECT_EQ(Last<Kalvex::LeaveTableResponse>("ana", "LEAVE_TABLE_RESPONSE").data.userId, "ana");
    lobby.SignUp(Request("bob", 2));
    // Bob must sit alone. A list of two would mean that Ana's seat was still held and that he was
    // matched with someone who had gone.
    EXPECT_EQ(Last<Kalvex::JointableResponseMain>("bob", "JOIN_TABLE").data.userJoinData.size(), 1u);
    EXPECT_EQ(lobby.TableOf("ana"), nullptr);
}

TEST_F(LobbyTest, RejoinGetsTheRunningMatchBack) {
    StartPair();
    // One cut and one miss give Ana a score of 1 and 2 lives, values that the rejoin message must
    // bring back below.
    lobby.Cut("ana", std::vector{ThrownFruit("ana")});
    lobby.Miss("ana", std::vector{ThrownFruit("ana")});
    const std::string tableId = lobby.TableOf("ana")->Id();

    lobby.Disconnected("ana");
    const int inAir = Play("ana").InAir().Total();
    const int bobBatches = Count("bob", "RANDOM_FRUITS");
    // Only Bob catches. He has to stay in play for these five seconds, or the match would end
    // before Ana returns.
    AdvanceCatching(5, {"bob"});
    EXPECT_EQ(Play("ana").InAir().Total(), inAir) << "nothing is thrown to an absent player";
    EXPECT_GT(Count("bob", "RANDOM_FRUITS"), bobBatches) << "the match waits for no one";

    auto again = Request("ana", 2);
    again.tableId = tableId;
    const std::size_t before = outbox.sent.size();
    lobby.SignUp(again);
    std::vector<std::string> after;
    // Everything recorded since the sign-up is listed, for whichever player, and the clock has not
    // moved. So this also shows that Bob is not disturbed by the rejoin, and that Ana gets no new
    // JOIN_TABLE or start count-down.
    for (std::size_t i = before; i < outbox.sent.size(); ++i)
        after.push_back(outbox.sent[i].event);
    EXPECT_EQ(after, (std::vector<std::string>{"SIGNUP", "USER_GAME_REJOINED", "DEFAULT_FRUITS"}));
    EXPECT_TRUE(Last<Kalvex::SignupResponse>("ana", "SIGNUP").data.reJoin);

    const auto state = Last<Kalvex::RejoinMain>("ana", "USER_GAME_REJOINED").data.rejoinData;
    EXPECT_EQ(state.tableId, tableId);
    EXPECT_EQ(state.state, "ROUND_STARTED");
    // Still 2: her fruits did not count as missed while she was away.
    EXPECT_EQ(state.life, 2);
    EXPECT_EQ(state.rejoinCountDown, TableTimes::kRejoinCountDownSeconds);
    ASSERT_EQ(state.playersDetail.size(), 2u);
    EXPECT_EQ(state.playersDetail[0].profile.userId, "ana");
    EXPECT_EQ(state.playersDetail[0].score, 1);
    EXPECT_EQ(state.playersDetail[1].profile.username, "bob name");

    const int anaBatches = Count("ana", "RANDOM_FRUITS");
    AdvanceCatching(3, {"ana", "bob"});
    EXPECT_GT(Count("ana", "RANDOM_FRUITS"), anaBatches);
}

TEST_F(LobbyTest, RejoinShowsWhereThePlayerStands) {
    // Own game over while the opponent plays on.
    StartPair();
    // Ana loses all her lives while Bob has not passed her score, so the table is still playing
    // when she comes back.
    for (int i = 0; i < kStartingLives; ++i)
        lobby.Miss("ana", std::vector{ThrownFruit("ana")});
    lobby.Disconnected("ana");
    // No table id is sent. While the match is running, the user id alone is enough to lead a
    // player back to it.
    lobby.SignUp(Request("ana", 2));
    auto state = Last<Kalvex::RejoinMain>("ana", "USER_GAME_REJOINED").data.rejoinData;
    EXPECT_EQ(state.state, "GAME_FINISHED");
    EXPECT_EQ(state.life, 0);
    // With her own game over there is nothing to resume, so no count-down is announced.
    EXPECT_EQ(state.rejoinCountDown, 0);

    // Still waiting for an opponent: the wait goes on where it was.
    lobby.SignUp(Request("cy", 2, "lobby-b"));
    Advance(10);
    lobby.SignUp(Request("cy", 2, "lobby-b"));
    state = Last<Kalvex::RejoinMain>("cy", "USER_GAME_REJOINED").data.rejoinData;
    EXPECT_EQ(state.state, "WAITING_FOR_PLAYERS");
    EXPECT_EQ(Last<Kalvex::PlayertimerMain>("cy", "WAITING_PLAYER_TIMER").data.timer,
              TableTimes::kPublicWaitSeconds - 10);

    // After the result, only a client that still knows the table sees it again.
    lobby.SignUp(Request("dee", 1));
    AdvanceCatching(TableTimes::kStartCountDownSeconds + MatchPace::kMatchSeconds, {"dee"});
    ASSERT_EQ(Count("dee", "WINNER"), 1);
    auto back = Request("dee", 1);
    // The finished table can still be found by user id, and its id is what separates the two
    // sign-ups below: with it the result is shown again, without it a new match begins.
    back.tableId = lobby.TableOf("dee")->Id();
    lobby.SignUp(back);
    EXPECT_EQ(Last<Kalvex::RejoinMain>("dee", "USER_GAME_REJOINED").data.rejoinData.state, "WINNER");
    lobby.SignUp(Request("dee", 1));
    EXPECT_FALSE(Last<Kalvex::SignupResponse>("dee", "SIGNUP").data.reJoin);
}

TEST_F(LobbyTest, AFruitThatFliesTooLongCountsAsMissedButNotWhileItsPlayerIsAway) {
    // Two solo players whose clients never report a miss; Bob loses his connection as play starts.
    lobby.SignUp(Request("ana", 1));
    lobby.SignUp(Request("bob", 1, "lobby-b"));
    Advance(TableTimes::kStartCountDownSeconds);
    // The fruits (not bombs) thrown to the user up to `until`.
    const auto fruitsThrown = [&](const std::string& user, ServerClock::Duration until) {
        int fruits = 0;
        for (const Sent* sent : All(user, "RANDOM_FRUITS_SINGLE")) {
            const auto batch = wire::Read<Kalvex::FruitDataSignleMain>(sent->text);
            // A batch sent exactly at `until` still counts, only later ones are left out. Bombs
            // are not counted, because letting one fall costs no life.
            fruits += sent->at > until
                          ? 0
                          : static_cast<int>(std::count_if(batch->data.Fruits.begin(), batch->data.Fruits.end(),
                                                           [](int kind) { return kind != Kalvex::kBombNumber; }));
        }
        return fruits;
    };
    const int anaFirst = fruitsThrown("ana", clock.Now());
    const int bobFirst = fruitsThrown("bob", clock.Now());
    ASSERT_GE(anaFirst, 1);
    ASSERT_GE(bobFirst, 1);
    // If the first batch could take all the lives, Ana's game would end before the checks below,
    // and they would show nothing about expiry.
    ASSERT_LT(anaFirst, kStartingLives);
    lobby.Disconnected("bob");
    const int bobInAir = Play("bob").InAir().Total();

    // Past the longest flight, and on to the next batch, which looks at what still flies.
    Advance(Kalvex::kThrownItemLifetimeSeconds + MatchPace::kFirstInterval);
    EXPECT_EQ(Play("ana").Lives(), kStartingLives - anaFirst);
    // One message covers all the fruits that expired together, however many there were.
    ASSERT_EQ(Count("ana", "MISS_FRUIT"), 1);
    EXPECT_EQ(Last<Kalvex::MissFruitMain>("ana", "MISS_FRUIT").data.life, kStartingLives - anaFirst);
    EXPECT_TRUE(Logged("count as missed"));
    // Bob's fruits are frozen on his screen while he is away: none of them is gone.
    EXPECT_EQ(Play("bob").Lives(), kStartingLives);
    EXPECT_EQ(Play("bob").InAir().Total(), bobInAir);
    EXPECT_EQ(Count("bob", "MISS_FRUIT"), 0);

    // Back, his fruits wait out the resume count-down, then fly the rest of their time;
    // so do the batches thrown to him during the count-down.
    auto back = Request("bob", 1, "lobby-b");
    back.tableId = lobby.TableOf("bob")->Id();
    lobby.SignUp(back);
    // Batches sent up to this moment start their flight only when the count-down ends, so they
    // expire together with the fruits that were frozen.
    const auto resumesAt = clock.Now() + std::chrono::seconds(TableTimes::kRejoinCountDownSeconds);
    const double untilExpiry = TableTimes::kRejoinCountDownSeconds + Kalvex::kThrownItemLifetimeSeconds;
    Advance(untilExpiry - 0.25);
    // The report itself is refused and costs nothing, so any change in lives comes from the look
    // at expired fruits. This is a quarter second before expiry, the one below a quarter second
    // after it.
    lobby.Miss("bob", std::vector{NeverThrown("bob")});  // any report first looks at what flies
    EXPECT_EQ(Play("bob").Lives(), kStartingLives);
    Advance(0.5);
    lobby.Miss("bob", std::vector{NeverThrown("bob")});
    // More fruits may have expired than Bob has lives, so the expected value is held at 0.
    EXPECT_EQ(Play("bob").Lives(), std::max(0, kStartingLives - fruitsThrown("bob", resumesAt)));
    EXPECT_LT(Play("bob").Lives(), kStartingLives);
}

// The user ids a user's last "JOIN_TABLE" seats.
std::vector<std::string> SeatedIn(const Kalvex::JointableResponseMain& join) {
    std::vector<std::string> ids;
    for (const auto& line : join.data.userJoinData)
        ids.push_back(line.userId);
    return ids;
}

TEST_F(LobbyTest, ABotTakesTheEmptySeatOnlyWhereTheLobbyAllowsItAndNoOneCame) {
    struct Case {
        const char* name;
        bool useBots;
        bool isPrivate;
        double secondPlayerAt;  // seconds after the first sign-up; negative: nobody comes
        bool botSeated;
    };
    const Case cases[] = {
        {"bots allowed, nobody comes: a bot at the bot time", true, false, -1, true},
        {"no bots: the wait runs out", false, false, -1, false},
        {"bots allowed, a person comes first and takes the seat", true, false, 5, false},
        {"a private table waits for its guest", true, true, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The name spells out the case, as in "first-b-1", "first-n-1", "first-b5" and
        // "first-bp-1", so no player is known from an earlier case. The lobby id is made from the
        // case name, which keeps the public searches apart as well.
        const std::string first = std::string("first-") + (c.useBots ? "b" : "n") + (c.isPrivate ? "p" : "") +
                                  std::to_string(static_cast<int>(c.secondPlayerAt));
        auto request = Request(first, 2, std::string("lobby-") + c.name);
        request.settings.useBots = c.useBots;
        request.settings.isPrivate = c.isPrivate;
        request.settings.privateCode = c.isPrivate ? "4321" : "";
        lobby.SignUp(request);
        if (c.secondPlayerAt >= 0) {
            Advance(c.secondPlayerAt);
            auto second = Request(first + "-guest", 2, std::string("lobby-") + c.name);
            second.settings.useBots = c.useBots;
            lobby.SignUp(second);
        }
        // Brings the clock to a tenth of a second before the bot time, counted from the first
        // sign-up. A guest who came after 5 seconds has used up 5 of them already; the -1 for
        // nobody is raised to 0.
        Advance(TableTimes::kBotFillSeconds - std::max(0.0, c.secondPlayerAt) - 0.1);
        EXPECT_EQ(SeatedIn(Last<Kalvex::JointableResponseMain>(first, "JOIN_TABLE")).size(),
                  c.secondPlayerAt >= 0 ? 2u : 1u)
            << "not before the bot time";
        Advance(0.1);
        const auto seated = SeatedIn(Last<Kalvex::JointableResponseMain>(first, "JOIN_TABLE"));
        // A bot is known by the "bot-" at the start of its id. Searching backwards from position 0
        // matches only there, so a guest's id, which starts with "first-", is never taken for one.
        const bool bot = seated.size() == 2 && seated[1].rfind("bot-", 0) == 0;
        EXPECT_EQ(bot, c.botSeated);
        if (c.botSeated) {
            EXPECT_EQ(Count(first, "GAME_START_COUNT_DOWN"), 1) << "a full table counts down";
            EXPECT_EQ(Count(seated[1], "JOIN_TABLE"), 0) << "nothing is sent to a bot";
        }
        if (!c.botSeated && c.secondPlayerAt < 0) {
            // The sum of both waits is longer than either, so one step serves the public and the
            // private table, and exactly one MATCH_NOT_FOUND must come of it.
            Advance(TableTimes::kPublicWaitSeconds + TableTimes::kPrivateWaitSeconds);
            EXPECT_EQ(Count(first, "MATCH_NOT_FOUND"), 1);
        }
        Advance(MatchPace::kMatchSeconds + 10);  // the table ends before the next case
    }
}

TEST_F(LobbyTest, TheBotPlaysTheSameBatchesThroughTheTableAndTheDuelEnds) {
    auto request = Request("ana", 2);
    request.settings.useBots = true;
    lobby.SignUp(request);
    // The bot sits down at the bot time and fills the table, and the usual count-down follows;
    // after both, play has just begun.
    Advance(TableTimes::kBotFillSeconds + TableTimes::kStartCountDownSeconds);
    const auto seated = SeatedIn(Last<Kalvex::JointableResponseMain>("ana", "JOIN_TABLE"));
    ASSERT_EQ(seated.size(), 2u);
    const std::string bot = seated[1];
    const Table* table = lobby.TableOf("ana");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->Phase(), TablePhase::Playing);

    // Ana cuts everything for a while; the bot scores through the table's own rules.
    AdvanceCatching(30, {"ana"});
    const PlayerMatch* botPlay = table->Player(bot);
    ASSERT_NE(botPlay, nullptr);
    EXPECT_GT(botPlay->Score(), 10) << "it cuts most of what flies";
    const auto opponent = Last<Kalvex::OpponentScoreResMain>("ana", "OPPONENT_SCORE");
    EXPECT_EQ(opponent.data.opponent_Score, botPlay->Score()) << "ana sees the bot's score as the table keeps it";
    EXPECT_TRUE(Logged(bot + " cut")) << "its cuts are the table's cuts";

    // Then ana stops: her fruits fall, her game ends, and the duel is decided.
    Advance(MatchPace::kMatchSeconds);
    EXPECT_EQ(Count("ana", "GAMEOVER"), 1);
    // Whether the bot passes her or ends level is left open; the sum only demands that one result
    // is sent, and not two.
    EXPECT_EQ(Count("ana", "WINNER") + Count("ana", "TIE_GAME"), 1) << "one result";
}

}  // namespace
}  // namespace servers::kalvex
