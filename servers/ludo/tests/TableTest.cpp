/*
 * Runs whole Ludo tables in virtual time and checks what they send, refuse and score. The fixture
 * gives a table a clock that moves when the test advances it, an outbox that records messages, and
 * optionally a scripted run of dice. A test therefore sets dice and timings first, then makes the
 * table, seats and announces players, advances past the countdown and plays. Expectations are
 * checked against the recorded messages, the table's own getters and the error text of refused
 * requests. In a two-player table the players sit at seats 0 and 2.
 */
#include "ludo_server/Table.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>

#include "ludo_server/LudoRules.h"
#include "servers/VirtualServerClock.h"

namespace ludo_server {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Why a request was refused, or nothing when it was served.
std::optional<std::string> RefusalOf(const base::Result<void>& outcome) {
    if (outcome)
        return std::nullopt;
    return outcome.error().Message();
}

struct Sent {
    std::string to;  // a user id, or "table"
    std::string event;
    nlohmann::json message;  // the message object under "data"
};

class RecordingOutbox final : public TableOutbox {
public:
    // The text is an envelope whose "data" holds the message, and the message has a "data" of its
    // own. The outer one is removed here, so tests still index message["data"]. An envelope
    // without "data" makes at() throw and fails the test.
    void ToUser(std::string_view userId, Event event, const std::string& text) override {
        sent.push_back({std::string(userId), std::string(EventName(event)), nlohmann::json::parse(text).at("data")});
    }
    // A broadcast is recorded once however many players are seated, so counts in the tests are
    // counts of sends, not of recipients.
    void ToTable(std::string_view, Event event, const std::string& text) override {
        sent.push_back({"table", std::string(EventName(event)), nlohmann::json::parse(text).at("data")});
    }
    // Returns copies in sending order: back() is the latest such message, and the result stays
    // valid when later sends grow the list.
    std::vector<Sent> Named(std::string_view event) const {
        std::vector<Sent> found;
        for (const auto& s : sent) {
            if (s.event == event)
                found.push_back(s);
        }
        return found;
    }
    std::vector<Sent> sent;
};

class TableTest : public ::testing::Test {
protected:
    // Fill dice and change timings before calling this: the scripted die is installed only if dice
    // is not empty at that moment. The callbacks capture the fixture, so the table must not
    // outlive it.
    std::unique_ptr<Table> MakeTable(LudoVariant variant, int maxPlayers, bool bots) {
        TableSettings settings;
        settings.variant = variant;
        settings.maxPlayers = maxPlayers;
        settings.lobbyId = "lobby";
        settings.useBots = bots;
        settings.winningAmount = 18.5;
        TableDeps deps{clock, outbox, 42, {}, {}};
        if (!dice.empty()) {
            deps.rollDie = [this] {
                const int value = dice.front();
                // The value goes to the back of the queue, so the script repeats without end: {4}
                // rolls a 4 every time, and {6, 6, 6, 2} starts again after the 2.
                dice.push_back(dice.front());
                dice.pop_front();
                return value;
            };
        }
        deps.onClosed = [this](const std::string&) { closed = true; };
        return std::make_unique<Table>("T1", settings, timings, deps);
    }
    static PlayerProfile Human(const std::string& id) { return {id, "name-" + id, "https://avatar/" + id}; }

    // A two-seat table without bots, alice and bob seated in that order.
    std::unique_ptr<Table> AliceAndBob(LudoVariant variant) {
        // Bob, though second to sit down, gets seat 2 and not seat 1, which is why the tests look
        // for his turn and his score under 2.
        auto table = MakeTable(variant, 2, false);
        table->Seat(Human("alice"));
        table->Announce();
        table->Seat(Human("bob"));
        table->Announce();
        return table;
    }

    // Plays as a careful human: rolls, then moves the first token that can go.
    void PlayTurnOf(Table& table, const std::string& userId) {
        // Variants without dice already have a value for the turn; the others must roll before
        // TurnValue() can be used below. A failed ASSERT here leaves this helper only, not the
        // calling test.
        if (UsesDice(table.Settings().variant)) {
            ASSERT_EQ(RefusalOf(table.RollDice(userId)), std::nullopt);
        }
        const int seat = *table.SeatOf(userId);
        // If no token can go, the loop ends without a move and without a failure, and the turn is
        // left for the table to pass on.
        for (int token = 0; token < 4; ++token) {
            if (LudoRules::CanMove(table.Board(), table.Settings().variant, seat, token, table.TurnValue())) {
                ASSERT_EQ(RefusalOf(table.MoveToken(userId, token)), std::nullopt);
                return;
            }
        }
    }

    servers::VirtualServerClock clock;
    RecordingOutbox outbox;
    TableTimings timings = [] {
        TableTimings t;
        t.matchClockSeconds = 120;
        return t;
    }();
    std::deque<int> dice;
    bool closed = false;
};

TEST_F(TableTest, BotsFillTheTableAndAWholeMatchIsPlayedInEachVariant) {
    for (auto variant : {LudoVariant::Number, LudoVariant::Dice, LudoVariant::Classic}) {
        SCOPED_TRACE(std::string(VariantName(variant)));
        // One fixture serves all three variants, so what the previous match recorded has to be
        // cleared before messages are counted again.
        outbox.sent.clear();
        closed = false;
        auto table = MakeTable(variant, 4, true);
        ASSERT_EQ(table->Seat(Human("alice")), 0);
        table->Announce();
        ASSERT_EQ(outbox.Named("JOIN_TABLE").size(), 1u);
        EXPECT_EQ(outbox.sent[0].to, "alice");
        EXPECT_EQ(outbox.sent[0].message["data"]["playerInfo"].size(), 1u);
        EXPECT_EQ(table->State(), TableState::WaitingForPlayers);

        // The missing three seats are filled once this wait is over, and the full table then
        // starts its countdown at once.
        clock.Advance(timings.botFillWait);
        EXPECT_EQ(outbox.Named("JOIN_TABLE").back().message["data"]["playerInfo"].size(), 4u);
        ASSERT_EQ(outbox.Named("GAME_TIMER_START").size(), 1u);
        EXPECT_EQ(outbox.Named("GAME_TIMER_START")[0].message["data"]["waitingTimer"], timings.startCountdownSeconds);
        EXPECT_EQ(table->State(), TableState::GameTimerStarted);

        clock.Advance(seconds(timings.startCountdownSeconds));
        EXPECT_EQ(table->State(), TableState::Playing);
        EXPECT_EQ(outbox.Named("MAIN_GAME_TIMER_START").size(), variant == LudoVariant::Dice ? 1u : 0u);

        // Alice plays each of her turns at once; the bots play theirs; the clock runs.
        std::size_t seen = outbox.sent.size();
        // The bound keeps a match that never ends from hanging the test: 50000 steps of 250 ms are
        // 12500 seconds of virtual time.
        for (int step = 0; step < 50000 && table->State() == TableState::Playing; ++step) {
            bool aliceToPlay = false;
            // Reads just the messages added since the last step. The flag starts false in each
            // step and follows the newest USER_TURN_START, so Alice acts once per start of her
            // turn and not again while the same turn runs.
            for (; seen < outbox.sent.size(); ++seen) {
                const auto& s = outbox.sent[seen];
                aliceToPlay = s.event == "USER_TURN_START" ? s.message["data"]["startTurnSeatIndex"] == 0 : aliceToPlay;
            }
            // In Number the value is known as the turn starts, so a turn with no movable token can
            // be left alone. With dice she has to roll first to find out.
            if (aliceToPlay && !(variant == LudoVariant::Number &&
                                 LudoRules::MovableTokens(table->Board(), variant, 0, table->TurnValue()).empty())) {
                PlayTurnOf(*table, "alice");
            }
            clock.Advance(milliseconds(250));
        }
        ASSERT_EQ(table->State(), TableState::WinnerDeclared);
        // A tie breaker is shown for this long before the result goes out, so the wait is needed
        // before looking for BATTLE_FINISH, whether or not this match had one.
        clock.Advance(timings.tieBreakShow);
        const auto finish = outbox.Named("BATTLE_FINISH");
        ASSERT_EQ(finish.size(), 1u);
        const auto players = finish[0].message["data"]["payload"]["players"];
        ASSERT_EQ(players.size(), 4u);
        int winners = 0;
        for (const auto& p : players) {
            const std::string type = p["winType"];
            EXPECT_TRUE(type == "win" || type == "lost" || type == "tie") << type;
            // Adds one for "win" and for "tie" alike, since several players can share the first
            // place; all of them must also have a positive amount.
            winners += type != "lost";
            EXPECT_EQ(p["winAmount"].get<double>() > 0, type != "lost");
        }
        EXPECT_GE(winners, 1);
        EXPECT_NE(players[0]["winType"], "lost");  // winners come first
        // Classic is decided by bringing all tokens home, so its scores need not be in order; in
        // the other variants the first player must have at least the score of the second.
        if (variant == LudoVariant::Classic) {
            EXPECT_TRUE(table->Board().AllHome(players[0]["seatIndex"].get<int>()));
        } else {
            EXPECT_GE(players[0]["score"].get<int>(), players[1]["score"].get<int>());
        }
        // Every move ever sent kept scores and the board in step with the rules.
        for (const auto& move : outbox.Named("MOVE_TOKEN")) {
            const auto& d = move.message["data"];
            // A capturedSeatIndex below zero stands for no capture, and the flag has to agree with
            // it in every move sent.
            EXPECT_EQ(d["isCapturedToken"].get<bool>(), d["capturedSeatIndex"].get<int>() >= 0);
            EXPECT_GT(d["movementValue"].get<int>(), 0);
        }
        clock.Advance(timings.finishedTableKept);
        EXPECT_TRUE(closed);
    }
}

TEST_F(TableTest, OutOfTurnAndMalformedRequestsChangeNothing) {
    // Every roll in this test is a 4.
    dice = {4};
    auto table = AliceAndBob(LudoVariant::Dice);
    clock.Advance(seconds(timings.startCountdownSeconds));
    ASSERT_EQ(table->TurnSeat(), 0);
    const auto board = table->Board().Tokens(0);
    // Taken after the countdown, so that the messages of the start are not mistaken for an effect
    // of the refused requests.
    const auto sentBefore = outbox.sent.size();

    const struct {
        std::string name;
        std::function<base::Result<void>()> request;
        std::string refusal;
    } cases[] = {
        {"move before rolling", [&] { return table->MoveToken("alice", 0); }, "roll the dice first"},
        {"roll out of turn", [&] { return table->RollDice("bob"); }, "not your turn"},
        {"move out of turn", [&] { return table->MoveToken("bob", 0); }, "not your turn"},
        {"stranger", [&] { return table->RollDice("mallory"); }, "not seated at this table"},
        {"score of a missing seat", [&] { return table->ScoreCheck("alice", 1, 0); }, "no such token"},
        {"score of a token that does not exist", [&] { return table->ScoreCheck("alice", 0, 7); }, "no such token"},
        {"emoji out of range", [&] { return table->Emoji("alice", -1, ""); }, "no emoji -1"},
    };
    // The whole list runs before Alice has rolled, and the refusals must not add up to anything:
    // no message is sent and her tokens stay where they were. Seat 1 is refused like a missing
    // token because a two-player table leaves it empty.
    for (const auto& c : cases) {
        EXPECT_EQ(RefusalOf(c.request()), c.refusal) << c.name;
    }
    EXPECT_EQ(outbox.sent.size(), sentBefore);
    EXPECT_EQ(table->Board().Tokens(0), board);

    ASSERT_EQ(RefusalOf(table->RollDice("alice")), std::nullopt);
    EXPECT_EQ(RefusalOf(table->RollDice("alice")), "the dice was already rolled");
    // Tokens are numbered 0 to 3. This refusal does not use up the turn, as the next move with the
    // same roll is accepted.
    EXPECT_EQ(RefusalOf(table->MoveToken("alice", 4)), "no token 4");
    ASSERT_EQ(RefusalOf(table->MoveToken("alice", 2)), std::nullopt);
    EXPECT_EQ(RefusalOf(table->MoveToken("alice", 2)), "this turn is already played");
    // In the Dice variant tokens start on box 0 and not in the yard, so a roll of 4 leads to box
    // 4.
    EXPECT_EQ(table->Board().Position(0, 2), 4);
}

TEST_F(TableTest, LapsedTurnsGetExtraTimeThenMissesAndThreeMissesTakeThePlayerOut) {
    auto table = AliceAndBob(LudoVariant::Number);
    clock.Advance(seconds(timings.startCountdownSeconds));

    // Each round lets Alice's normal time and then her extra time run out, which counts as one
    // miss. Bob plays in between, and his turns must not reset her count.
    for (int miss = 1; miss <= 3; ++miss) {
        ASSERT_EQ(table->TurnSeat(), 0) << miss;
        clock.Advance(seconds(timings.turnSeconds));
        const auto extra = outbox.Named("USER_EXTRA_TIME_START");
        // The outbox keeps everything since the start, so one new message per round makes the
        // total equal to miss. Bob moves in time and adds none.
        ASSERT_EQ(extra.size(), static_cast<std::size_t>(miss));
        EXPECT_EQ(extra.back().message["data"]["remainingTimer"], timings.extraSeconds);
        const auto answer = table->Answer("alice", true);
        EXPECT_TRUE(answer["data"]["userTurnDetails"]["isExtraTime"].get<bool>());
        clock.Advance(seconds(timings.extraSeconds));
        const auto missed = outbox.Named("TURN_MISSED");
        ASSERT_FALSE(missed.empty());
        EXPECT_EQ(missed.back().message["data"]["playerSeatIndex"], 0);
        EXPECT_EQ(missed.back().message["data"]["totalTurnMissCounter"], miss);
        // After the third miss there is no turn to play: Alice is taken out and Bob, the last one
        // left, wins at once.
        if (miss < 3) {
            // Bob plays his turn so that the turn comes back to Alice.
            ASSERT_EQ(table->TurnSeat(), 2);
            PlayTurnOf(*table, "bob");
            // Gives Bob's move time to finish and the turn time to return. Alice's turn may then
            // have run for up to five seconds, so the next advances can end after her deadlines
            // rather than exactly on them.
            clock.Advance(seconds(5));
        }
    }
    const auto leave = outbox.Named("LEAVE_TABLE");
    ASSERT_EQ(leave.size(), 1u);
    EXPECT_EQ(leave[0].message["data"]["playerSeatIndex"], 0);
    // False because the table removed her; she did not ask to leave.
    EXPECT_FALSE(leave[0].message["data"]["userSelfLeave"].get<bool>());
    ASSERT_EQ(outbox.Named("BATTLE_FINISH").size(), 1u);
    const auto players = outbox.Named("BATTLE_FINISH")[0].message["data"]["payload"]["players"];
    EXPECT_EQ(players[0]["userId"], "bob");
    EXPECT_EQ(players[0]["winType"], "win");
    EXPECT_EQ(players[1]["userId"], "alice");
    EXPECT_FALSE(players[1]["isPlaying"].get<bool>());
}

TEST_F(TableTest, ClassicNeedsASixAndThreeSixesForfeitTheTurn) {
    dice = {6, 6, 6, 2};
    auto table = AliceAndBob(LudoVariant::Classic);
    clock.Advance(seconds(timings.startCountdownSeconds));

    // First six: out of the yard, and another roll.
    ASSERT_EQ(RefusalOf(table->RollDice("alice")), std::nullopt);
    EXPECT_EQ(RefusalOf(table->MoveToken("alice", 0)), std::nullopt);
    // The six that frees a token is spent on leaving the yard: it goes from -1 to box 0, not to
    // box 6.
    EXPECT_EQ(table->Board().Position(0, 0), 0);
    clock.Advance(seconds(2));
    ASSERT_EQ(table->TurnSeat(), 0);
    EXPECT_TRUE(outbox.Named("USER_TURN_START").back().message["data"]["isExtraTurn"].get<bool>());
    // Second six moves the token on.
    ASSERT_EQ(RefusalOf(table->RollDice("alice")), std::nullopt);
    EXPECT_EQ(RefusalOf(table->MoveToken("alice", 0)), std::nullopt);
    // Now the token is on the track and the six counts in full, 0 + 6 = 6.
    EXPECT_EQ(table->Board().Position(0, 0), 6);
    clock.Advance(seconds(3));
    // The third six in a row is shown and then forfeits the turn.
    ASSERT_EQ(RefusalOf(table->RollDice("alice")), std::nullopt);
    const auto roll = outbox.Named("DICE_ANIMATION_STARTED").back().message["data"];
    EXPECT_TRUE(roll["isSix"].get<bool>());
    // The count holds the sixes before this roll, so three in a row are sent as 0, 1 and 2.
    EXPECT_EQ(roll["sixCount"], 2);
    // The turn is closed by the roll itself, yet it passes to Bob only after the dice animation,
    // so a move in between must be refused.
    EXPECT_EQ(RefusalOf(table->MoveToken("alice", 0)), "this turn is already played");
    clock.Advance(timings.diceRoll);
    EXPECT_EQ(table->TurnSeat(), 2);
    EXPECT_EQ(table->Board().Position(0, 0), 6);

    // Bob rolls a 2 with everything in the yard: nothing to move, the turn passes.
    ASSERT_EQ(RefusalOf(table->RollDice("bob")), std::nullopt);
    EXPECT_EQ(RefusalOf(table->MoveToken("bob", 0)), "this turn is already played");
    clock.Advance(timings.diceRoll);
    EXPECT_EQ(table->TurnSeat(), 0);
}

TEST_F(TableTest, ClassicCountsOnlySixesInARowSoABonusRollBetweenThemBreaksTheRun) {
    // Alice brings token 0 out with a six and round to box 52 with fours while
    // Bob, all in the yard, passes on ones. Then she rolls 6, 6, 4 (token 0
    // home, a bonus roll) and 6: that last six follows a four, so it is the
    // first of a new run, not a third six in a row.
    dice = {6, 4, 1};
    // With the 6, 4, 1 above this gives Alice thirteen fours, 13 * 4 = 52, and Bob a one after
    // each of them.
    for (int i = 0; i < 12; ++i) {
        dice.insert(dice.end(), {4, 1});
    }
    dice.insert(dice.end(), {6, 6, 4, 6});
    auto table = AliceAndBob(LudoVariant::Classic);
    clock.Advance(seconds(timings.startCountdownSeconds));
    // Uses EXPECT because gtest's ASSERT macros cannot stand in a function that returns a value.
    // The JSON is returned as a copy, so it outlives the temporary list it comes from.
    const auto roll = [&](const std::string& user) {
        EXPECT_EQ(RefusalOf(table->RollDice(user)), std::nullopt) << user;
        return outbox.Named("DICE_ANIMATION_STARTED").back().message["data"];
    };
    const auto move = [&](const std::string& user, int token) {
        EXPECT_EQ(RefusalOf(table->MoveToken(user, token)), std::nullopt) << user << " token " << token;
        clock.Advance(seconds(3));  // the walk, well inside the next turn's time
    };
    // Bob needs a six to leave the yard, so his one gives him no move and the wait lets the turn
    // go back to Alice.
    const auto pass = [&](const std::string& user) {
        roll(user);
        clock.Advance(seconds(3));
    };

    roll("alice");
    move("alice", 0);
    roll("alice");
    move("alice", 0);
    for (int i = 0; i < 12; ++i) {
        pass("bob");
        roll("alice");
        move("alice", 0);
    }
    pass("bob");
    ASSERT_EQ(table->Board().Position(0, 0), 52);

    const struct {
        int value;
        int token;
        int sixCount;
    } run[] = {{6, 1, 0}, {6, 1, 1}, {4, 0, 0}, {6, 1, 0}};
    for (const auto& step : run) {
        SCOPED_TRACE("roll " + std::to_string(step.value));
        ASSERT_EQ(table->TurnSeat(), 0);
        const auto rolled = roll("alice");
        EXPECT_EQ(rolled["diceValue"], step.value);
        EXPECT_EQ(rolled["sixCount"], step.sixCount);
        move("alice", step.token);
    }
    EXPECT_EQ(table->Board().Position(0, 0), BoardGeometry::kHomeBox);
    EXPECT_EQ(table->Board().Position(0, 1), 12);
    // The six after the home run earned another roll of its own.
    EXPECT_EQ(table->TurnSeat(), 0);
}

TEST_F(TableTest, RejoinAnswerDescribesTheRunningTurn) {
    dice = {5};
    auto table = AliceAndBob(LudoVariant::Dice);
    clock.Advance(seconds(2));
    auto answer = table->Answer("bob", true);
    EXPECT_EQ(answer["data"]["tableState"], "GAME_TIMER_STARTED");
    // Two seconds of the countdown have passed, and a returning player must get what is left, not
    // the full length.
    EXPECT_EQ(answer["data"]["gameTimer"], timings.startCountdownSeconds - 2);

    clock.Advance(seconds(timings.startCountdownSeconds - 2));
    ASSERT_EQ(RefusalOf(table->RollDice("alice")), std::nullopt);
    clock.Advance(milliseconds(3500));
    answer = table->Answer("bob", true);
    // This is a reference into answer, which is assigned again further down; do not read data
    // after that point.
    const auto& data = answer["data"];
    EXPECT_EQ(answer["userId"], "bob");
    EXPECT_EQ(answer["tableId"], "T1");
    EXPECT_EQ(data["roomName"], "T1");
    EXPECT_EQ(data["tableState"], "PLAYING");
    EXPECT_EQ(data["thisPlayerSeatIndex"], 2);
    EXPECT_EQ(data["numberOfPlayers"], 2);
    EXPECT_EQ(data["playerInfo"].size(), 2u);
    EXPECT_EQ(data["userTurnDetails"]["currentTurnSeatIndex"], 0);
    EXPECT_EQ(data["userTurnDetails"]["diceValue"], 5);
    EXPECT_TRUE(data["userTurnDetails"]["isDiceAnimated"].get<bool>());
    // Alice rolled at the start of her turn and 3.5 seconds went by, so the roll did not restart
    // the turn's timer.
    EXPECT_DOUBLE_EQ(data["userTurnDetails"]["remainingTimer"].get<double>(), timings.turnSeconds - 3.5);
    EXPECT_NEAR(data["mainGameTimer"].get<double>(), timings.matchClockSeconds - 3.5, 1e-9);
    EXPECT_EQ(data["playerInfo"][0]["tokenDetails"], nlohmann::json::parse("[0,0,0,0]"));

    ASSERT_EQ(RefusalOf(table->MoveToken("alice", 1)), std::nullopt);
    answer = table->Answer("alice", true);
    // Only the moved token changes, from 0 to 5, and the score rises by the same 5 boxes.
    EXPECT_EQ(answer["data"]["playerInfo"][0]["tokenDetails"], nlohmann::json::parse("[0,5,0,0]"));
    EXPECT_EQ(answer["data"]["playerInfo"][0]["score"], 5);
}

TEST_F(TableTest, TiedScoresAreBrokenByTheFurthestTokenBeforeTheResult) {
    dice = {3};
    // Has to be set before the table is made, since the timings are handed over there.
    timings.matchClockSeconds = 60;
    auto table = AliceAndBob(LudoVariant::Dice);
    clock.Advance(seconds(timings.startCountdownSeconds));
    // Alice walks one token twice (furthest 6); Bob moves two tokens once (furthest 3): 6 points each.
    const struct {
        std::string user;
        int token;
    } moves[] = {{"alice", 0}, {"bob", 0}, {"alice", 0}, {"bob", 1}};
    for (const auto& m : moves) {
        ASSERT_EQ(RefusalOf(table->RollDice(m.user)), std::nullopt);
        ASSERT_EQ(RefusalOf(table->MoveToken(m.user, m.token)), std::nullopt);
        clock.Advance(seconds(2));
    }
    // Then nobody moves until the match clock ends it (misses included; nobody reaches three).
    ASSERT_EQ(table->Score(0), table->Score(2));
    // The match began when Now() equalled the countdown, so it ends 60 seconds after that. The
    // four moves used 4 * 2 = 8 of them, and this advances the remaining 52 to land exactly on the
    // end.
    clock.Advance(seconds(timings.matchClockSeconds) - clock.Now() + seconds(timings.startCountdownSeconds));
    ASSERT_EQ(table->State(), TableState::WinnerDeclared);
    const auto tie = outbox.Named("TIE_BREAKER");
    ASSERT_EQ(tie.size(), 1u);
    EXPECT_EQ(tie[0].message["data"]["winnerIndex"], 0);
    // Listed from the lowest furthest token to the highest, so the winner comes last. Bob has two
    // tokens on box 3 and the first of them, index 0, is named.
    EXPECT_EQ(
        tie[0].message["data"]["userData"],
        nlohmann::json::parse(
            R"([{"seatIndex":2,"furthestToken":3,"tokenIndex":0},{"seatIndex":0,"furthestToken":6,"tokenIndex":0}])"));
    // The result must wait until the tie breaker has been shown.
    EXPECT_TRUE(outbox.Named("BATTLE_FINISH").empty());
    clock.Advance(timings.tieBreakShow);
    const auto players = outbox.Named("BATTLE_FINISH").at(0).message["data"]["payload"]["players"];
    EXPECT_EQ(players[0]["userId"], "alice");
    // The result gives her 11, five more than the 6 points both players were level on.
    EXPECT_EQ(players[0]["score"], 6 + 5);
    EXPECT_EQ(players[0]["winAmount"], 18.5);
    EXPECT_EQ(players[1]["winType"], "lost");
}

TEST_F(TableTest, TablesWithoutEnoughPlayersAreCancelled) {
    auto table = MakeTable(LudoVariant::Number, 4, false);
    table->Seat(Human("alice"));
    table->Announce();
    // One player of four and no bots: when the public wait ends, the table tells her with a popup
    // and closes instead of starting.
    clock.Advance(timings.publicTableWait);
    ASSERT_EQ(outbox.Named("SHOW_POPUP").size(), 1u);
    EXPECT_EQ(outbox.Named("SHOW_POPUP")[0].message["data"]["popupType"], "commonPopup");
    EXPECT_EQ(outbox.Named("SHOW_POPUP")[0].message["data"]["button_methods"][0], "OkBtn");
    EXPECT_TRUE(closed);
    EXPECT_FALSE(table->IsOpen());
}

}  // namespace
}  // namespace ludo_server
