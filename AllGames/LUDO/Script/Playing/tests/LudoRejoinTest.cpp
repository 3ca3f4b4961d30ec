// A rejoin answer in each table state rebuilds the board as the server has
// it: seats, scores, tokens on their boxes without a walk, the turn with its
// ring, its dice and its extra time, the numbers, the empty seats, and the
// countdowns; an answer without data changes nothing.

#include <gtest/gtest.h>

#include "LUDO/Script/LanguageHandler/LanguageHandler.h"
#include "LUDO/Script/Managers/GameManager.h"
#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Playing/DiceAnimation.h"
#include "LUDO/Script/Playing/tests/LudoTablePlayFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace LudoClassic::testing {
namespace {

// Both the stored index and the parent object must agree, since a token could hold the right
// number and still hang under another box. It is meant for boxes from 0 up; a token in its yard,
// at -1, is checked apart.
bool TokenAt(LudoTablePlay& table, int slot, std::size_t token, int box, bool classic) {
    CoockieMovement& t = *table.Tokens(slot, classic)[token];
    return t.myLastBoxIndex == box && t.Object().Parent() == table.BoxOf(slot, box);
}

// The table of states: what the rejoin restores in each.
struct StateCase {
    const char* name;
    const char* mode;
    const char* state;
    bool countdown;  // the start countdown screen shows
    bool turnRuns;   // a turn ring runs
};

// The countdown belongs to GAME_TIMER_STARTED alone and the running ring to PLAYING alone. PLAYING
// appears once for each mode because the modes restore their turn differently.
const StateCase kStateCases[] = {
    {"waiting", "NUMBER", "WAITING_FOR_PLAYERS", false, false},
    {"private_waiting", "DICE", "PRIVATE_TABLE_WAIT_FOR_PLAYERS", false, false},
    {"timer_started", "DICE", "GAME_TIMER_STARTED", true, false},
    {"playing_number", "NUMBER", "PLAYING", false, true},
    {"playing_dice", "DICE", "PLAYING", false, true},
    {"playing_classic", "CLASSIC", "PLAYING", false, true},
    {"winner_declared", "CLASSIC", "WINNER_DECLARED", false, false},
};

class RejoinStateTest : public ::testing::TestWithParam<StateCase> {};

// Each state gets the same countdown and turn data, so what appears afterwards depends on the
// state and not on which fields were filled. A finished or waiting table must ignore the turn it
// was sent.
TEST_P(RejoinStateTest, EverySeatIsBackAndOnlyWhatTheStateHoldsIsRestored) {
    const StateCase& c = GetParam();
    LudoTablePlay table(c.mode);
    auto answer = RejoinAnswer(c.state, {0, 1, 2, 3});
    auto& d = *answer.data;
    // Three seconds of countdown and six of turn both outlast the one second the test runs, so
    // neither can end before it is checked.
    d.gameTimer = 3;
    d.userTurnDetails.currentTurnSeatIndex = 2;
    d.userTurnDetails.remainingTimer = 6.0f;
    // Gives the seats 1, 11, 21 and 31 points. No two are equal, so a score put on the wrong panel
    // would show.
    for (auto& p : d.playerInfo)
        p.score = 10 * p.seatIndex + 1;
    table.Rejoin(answer);
    table.Runtime().Run(1.0);

    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        const LudoNumberPlayerControl& panel = table.Panel(slot);
        // Slot 0 is the local player's and the others follow round the table. With local seat 1,
        // slots 0 to 3 show seats 1, 2, 3 and 0.
        const int seat = (kLocalSeat + slot) % 4;
        EXPECT_TRUE(panel.Object().ActiveSelf());
        EXPECT_EQ(panel.playerInfoData.playerSeatIndex, seat);
        EXPECT_EQ(panel.ludoNumbersUserData.userId, UserAt(seat));
        EXPECT_EQ(panel.ludoNumbersUserData.userNameText->GetText(), "Pl" + std::to_string(seat));
        EXPECT_EQ(table.Timer(slot).IsCounting(), c.turnRuns && seat == 2);
    }
    EXPECT_EQ(table.Ack().tableId, "table-9");
    EXPECT_EQ(table.Ack().tableState, c.state);
    EXPECT_EQ(table.Parts().ludoNumberUiManager->timerCountScreen->ActiveSelf(), c.countdown);
    // The settings button is locked for as long as the start countdown shows, and usable in the
    // other states.
    EXPECT_EQ(table.Controller().settingBtn->Interactable(), !c.countdown);
    // Seat 3 stands for the rest: 10 * 3 + 1 gives 31. The score text is compared just for a
    // running NUMBER or DICE table.
    if (c.turnRuns && std::string(c.mode) != "CLASSIC") {
        // Scores come back with the tokens.
        EXPECT_EQ(table.Panel(LudoTablePlay::SlotOf(3)).ludoNumbersUserData.scoreText->GetText(), "31");
    }
}

INSTANTIATE_TEST_SUITE_P(States, RejoinStateTest, ::testing::ValuesIn(kStateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The turn of a running table: whose it is, what is left of its ring, its dice.
struct TurnCase {
    const char* name;
    const char* mode;
    int turnSeat;
    // Sent as isDiceAnimated. It decides whether the local player may still tap the dice after
    // coming back.
    bool rolled;
    // Changes the length the ring is measured against, its colour and the seat's extra time image.
    bool extraTime;
};

const TurnCase kTurnCases[] = {
    {"dice_my_turn_unrolled", "DICE", kLocalSeat, false, false},
    {"dice_my_turn_rolled", "DICE", kLocalSeat, true, false},
    {"classic_other_turn_rolled", "CLASSIC", 3, true, false},
    {"dice_other_turn_extra_time", "DICE", 0, false, true},
    {"number_my_turn", "NUMBER", kLocalSeat, false, false},
    {"number_my_turn_extra_time", "NUMBER", kLocalSeat, false, true},
};

class RejoinTurnTest : public ::testing::TestWithParam<TurnCase> {};

// The answer describes a turn already under way. The ring must go on from the seconds left, the
// NUMBER or dice display must match the mode, and the receiver must hold the same seat as if the
// turn had started normally.
TEST_P(RejoinTurnTest, TheRunningTurnComesBackWithItsTimeAndDice) {
    const TurnCase& c = GetParam();
    const bool number = std::string(c.mode) == "NUMBER";
    LudoTablePlay table(c.mode);
    auto answer = RejoinAnswer("PLAYING", {0, 1, 2, 3});
    auto& turn = answer.data->userTurnDetails;
    turn.currentTurnSeatIndex = c.turnSeat;
    turn.remainingTimer = c.extraTime ? 4.0f : 6.0f;
    turn.isExtraTime = c.extraTime;
    turn.isDiceAnimated = c.rolled;
    turn.diceValue = 5;
    answer.data->movesLeft = 20;
    answer.data->userTurnCount = 4;
    const int slot = LudoTablePlay::SlotOf(c.turnSeat);
    table.Rejoin(answer);
    // Long enough for NUMBER, whose turn comes back after 0.5 s, to have its ring running for 0.1
    // s.
    table.Runtime().Run(0.6);

    UserTimer& ring = table.Timer(slot);
    // The fill and colour below mean nothing on a ring that is not running, so the test stops here
    // if it is not.
    ASSERT_TRUE(ring.IsCounting());
    const double total = c.extraTime ? kExtraSeconds : kTurnSeconds;
    const double left = c.extraTime ? 4.0 : 6.0;
    // NUMBER restores the turn 0.5 s after the board; the others at once.
    const double elapsed = number ? 0.1 : 0.6;
    // Expected fill is the time left over the full length. For extra time with 4 s left, DICE
    // expects 3.4 / kExtraSeconds and NUMBER 3.9 / kExtraSeconds, because its ring started half a
    // second later.
    EXPECT_NEAR(ring.RingImage()->GetFill(), (left - elapsed) / total, 0.03);
    EXPECT_EQ(ring.RingImage()->GetColor(), c.extraTime ? UserTimer::kRed : UserTimer::kGreen);
    EXPECT_EQ(table.Panel(slot).ludoNumbersUserData.extraTimerImage->Object().ActiveSelf(), c.extraTime);
    for (int other = 0; other < 4; ++other) {
        if (other != slot) {
            EXPECT_FALSE(table.Timer(other).IsCounting()) << "slot " << other;
        }
    }
    const LudoNumbersUserData& seat = table.Panel(slot).ludoNumbersUserData;
    // Both NUMBER cases are the local player's turn, so slot 0 is also the slot whose turn it is.
    // Moves left and turn count are sent as 20 and 4, which add up to the 24 numbers of a match.
    if (number) {
        EXPECT_TRUE(seat.diceNumber->ActiveSelf());
        EXPECT_EQ(seat.diceNumberText->GetText(), "5");
        EXPECT_EQ(table.Receiver().userTurnCount, 4);
        EXPECT_EQ(table.Controller().moveText->GetText(), "20");
        // The number this turn plays is entry 24 - 20 of the list (5): tokens on box 0 may move.
        EXPECT_TRUE(table.Tokens(0, false)[0]->Highlight().ActiveSelf());
    } else {
        EXPECT_TRUE(seat.dice->ActiveSelf());
        DiceAnimation& dice = *seat.diceAnimation;
        EXPECT_EQ(dice.IsTappable(), c.turnSeat == kLocalSeat && !c.rolled) << "a rolled dice takes no tap";
        if (c.rolled) {
            // The value is read after two more seconds, which gives the dice time to finish before
            // the receiver is expected to hold the 5.
            table.Runtime().Run(2.0);
            EXPECT_EQ(table.Receiver().diceValue, 5);
        }
    }
    // The receiver keeps the seat in two places, the plain index and the stored turn message. Both
    // have to be restored, or later code would see two different turns.
    EXPECT_EQ(table.Receiver().userStartIndex, c.turnSeat);
    EXPECT_EQ(table.Receiver().userTurnStart.data.startTurnSeatIndex, c.turnSeat);
}

INSTANTIATE_TEST_SUITE_P(Turns, RejoinTurnTest, ::testing::ValuesIn(kTurnCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct TokenCase {
    const char* name;
    const char* mode;
    const char* state;
    // Always sixteen entries, since the test cuts the list into four runs of four. A value of -1
    // means the token is still in its yard.
    std::vector<int> boxes;  // of each seat's four tokens, seat by seat
};

// The first four boxes belong to seat 0, the next four to seat 1 and so on: in the first case seat
// 1 has its tokens on 5, 5, 5 and 51. Several tokens on one box, the yard and both ends of the
// path, 0 and 56, are covered.
const TokenCase kTokenCases[] = {
    {"number", "NUMBER", "PLAYING", {0, 12, 30, 56, 5, 5, 5, 51, 0, 0, 0, 0, 50, 22, 1, 9}},
    {"dice", "DICE", "PLAYING", {3, 0, 0, 0, 44, 13, 2, 56, 8, 8, 9, 10, 0, 55, 26, 1}},
    {"classic", "CLASSIC", "PLAYING", {-1, -1, 0, 7, 56, -1, 12, 30, -1, -1, -1, -1, 51, 3, -1, 20}},
    // A finished match shows its last board; a CLASSIC table not yet started, every token on its yard spot.
    {"dice_winner_declared", "DICE", "WINNER_DECLARED", {56, 56, 56, 56, 44, 13, 2, 56, 8, 8, 9, 10, 0, 55, 26, 1}},
    {"classic_waiting",
     "CLASSIC",
     "WAITING_FOR_PLAYERS",
     {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
};

class RejoinTokensTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(RejoinTokensTest, EveryTokenStandsOnTheServersBoxWithoutAWalk) {
    const TokenCase& c = GetParam();
    const bool classic = std::string(c.mode) == "CLASSIC";
    LudoTablePlay table(c.mode);
    // A walk that was playing when the connection went must not carry on afterwards.
    table.SeatFullTable();
    // Starts a six-step walk and leaves it after 0.1 s, so the rejoin arrives while a token is
    // still on its way.
    table.Tokens(0, classic)[0]->CoockieMove(6, {});
    table.Runtime().Run(0.1);

    auto answer = RejoinAnswer(c.state, {0, 1, 2, 3});
    // Copies the seat's own four boxes into its player data. For seat 2 these are entries 8 to 11.
    for (auto& p : answer.data->playerInfo)
        p.tokenDetails.assign(c.boxes.begin() + 4 * p.seatIndex, c.boxes.begin() + 4 * p.seatIndex + 4);
    answer.data->userTurnDetails.currentTurnSeatIndex = 0;
    table.Rejoin(answer);
    // Three seconds give a walk that was not stopped the time to carry its token off the server's
    // box, where the checks below would notice it.
    table.Runtime().Run(3.0);

    for (int seat = 0; seat < 4; ++seat) {
        // The expected boxes are listed by seat but the tokens are kept by slot. With local seat
        // 1, seat 0 is found in slot 3.
        const int slot = LudoTablePlay::SlotOf(seat);
        for (std::size_t k = 0; k < 4; ++k) {
            SCOPED_TRACE("seat " + std::to_string(seat) + " token " + std::to_string(k));
            const int box = c.boxes[static_cast<std::size_t>(4 * seat) + k];
            CoockieMovement& token = *table.Tokens(slot, classic)[k];
            EXPECT_FALSE(token.IsRoutineRunning(token.moveRoutine));
            // There is no box with a negative index to look up, so a yard token is checked against
            // its own tokenParent instead.
            if (box < 0) {
                EXPECT_EQ(token.myLastBoxIndex, -1);
                EXPECT_EQ(token.Object().Parent(), token.tokenParent) << "in its yard";
            } else {
                EXPECT_TRUE(TokenAt(table, slot, k, box, classic)) << "at " << token.myLastBoxIndex;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tokens, RejoinTokensTest, ::testing::ValuesIn(kTokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With 12 moves left, an extra turn keeps 11 in the receiver and does not write the label; an
// ordinary turn keeps 12 and writes it.
TEST(RejoinNumberTest, AnExtraTurnKeepsOneNumberFewerInsideAndLeavesTheLabel) {
    LudoTablePlay table("NUMBER");
    // 13 differs from both 12 and 11, so a label that was written by mistake cannot pass for an
    // untouched one.
    table.Controller().moveText->SetText("13");
    auto answer = RejoinAnswer("PLAYING", {0, 1, 2, 3});
    answer.data->movesLeft = 12;
    answer.data->userTurnDetails.currentTurnSeatIndex = kLocalSeat;
    answer.data->userTurnDetails.isExtraTurn = true;
    table.Rejoin(answer);
    EXPECT_EQ(table.Receiver().moveNumberAlltime, 11);
    EXPECT_TRUE(table.Receiver().isExtraTurn);
    EXPECT_EQ(table.Controller().moveText->GetText(), "13");

    // The same table rejoins again with the flag off. The extra turn of the first answer must
    // leave nothing behind in the count or the label.
    answer.data->userTurnDetails.isExtraTurn = false;
    table.Rejoin(answer);
    EXPECT_EQ(table.Receiver().moveNumberAlltime, 12);
    EXPECT_EQ(table.Controller().moveText->GetText(), "12");
}

struct EmptySeatCase {
    const char* name;
    const char* mode;
    std::vector<int> seated;
    int players;
    // Counts the seats that the table size calls for and nobody holds, so it can be lower than the
    // number of hidden panels.
    int marked;  // slots marked as left
};

// The third and the last case seat the same two players. On a table for four the two gaps are
// marked as left; on a table for two nobody is missing, so nothing is marked.
const EmptySeatCase kEmptySeatCases[] = {
    {"number_three_of_four", "NUMBER", {0, 1, 3}, 4, 1}, {"dice_three_of_four", "DICE", {1, 2, 3}, 4, 1},
    {"classic_two_of_four", "CLASSIC", {1, 3}, 4, 2},    {"dice_full", "DICE", {0, 1, 2, 3}, 4, 0},
    {"dice_two_player_table", "DICE", {1, 3}, 2, 0},
};

class RejoinEmptySeatTest : public ::testing::TestWithParam<EmptySeatCase> {};

TEST_P(RejoinEmptySeatTest, OnlyTheSeatsNobodyTakesAreMarkedLeft) {
    const EmptySeatCase& c = GetParam();
    LudoTablePlay table(c.mode);
    auto answer = RejoinAnswer("PLAYING", c.seated, c.players);
    // The local seat is taken in each case of the table, so the turn never goes to an empty seat.
    answer.data->userTurnDetails.currentTurnSeatIndex = kLocalSeat;
    table.Rejoin(answer);
    table.Runtime().Step();
    int marked = 0;
    for (int slot = 0; slot < 4; ++slot) {
        const int seat = (kLocalSeat + slot) % 4;
        const bool taken = std::find(c.seated.begin(), c.seated.end(), seat) != c.seated.end();
        const LudoNumbersUserData& user = table.Panel(slot).ludoNumbersUserData;
        const bool left = user.leaveTableImage->ActiveInHierarchy();
        marked += left ? 1 : 0;
        // An empty seat hides its panel whether or not it is marked as left. The mark is a
        // separate question, settled by the count at the end.
        EXPECT_EQ(table.Panel(slot).Object().ActiveSelf(), taken) << "slot " << slot;
        if (left) {
            for (engine::SceneObject* token : user.playerCoockie) {
                EXPECT_EQ(token->Parent(), table.Controller().TokenKill);
                EXPECT_FALSE(token->ActiveSelf());
            }
        }
    }
    EXPECT_EQ(marked, c.marked);
}

INSTANTIATE_TEST_SUITE_P(Seats, RejoinEmptySeatTest, ::testing::ValuesIn(kEmptySeatCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RejoinAnswerTest, AnAnswerWithoutDataChangesNothingAndClosesThePanelLater) {
    LudoTablePlay table("DICE");
    table.SeatFullTable();
    table.Runtime().Run(1.0);
    auto& reconnecting = *table.Parts().ludoNumberUiManager->reconnationPanel;
    reconnecting.SetActive(true);
    // The answer reports a failure and has no data member at all. Seats, stored sign-up and table
    // id have to survive it.
    table.Ack().ReconntionData(R"({"en":"RECONNECTION","success":false,"error":"no table"})");
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(table.Panel(slot).playerInfoData.playerSeatIndex, (kLocalSeat + slot) % 4);
    EXPECT_TRUE(table.Receiver().signUpResponce.data.has_value()) << "the last table is kept";
    EXPECT_EQ(table.Ack().tableId, "table-9");
    // The two runs add up to 0.95 s and bracket the delay: the panel is still open at 0.85 s and
    // closed after the 0.9 s mark.
    table.Runtime().Run(0.85);
    EXPECT_TRUE(reconnecting.ActiveSelf());
    table.Runtime().Run(0.1);
    EXPECT_FALSE(reconnecting.ActiveSelf()) << "closed 0.9 s later";
}

TEST(RejoinAnswerTest, AFreshPlayersAnswerSeatsNobodyYet) {
    LudoTablePlay table("NUMBER");
    auto answer = RejoinAnswer("WAITING_FOR_PLAYERS", {1});
    // With this flag off the table id is still taken over, but the player list in the answer must
    // not bring up any panel.
    answer.data->isAbleToReconnect = false;
    table.Rejoin(answer);
    EXPECT_EQ(table.Ack().tableId, "table-9");
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_FALSE(table.Panel(slot).Object().ActiveSelf()) << "seating follows with JOIN_TABLE";
}

TEST(RejoinCountDownTest, ATimerStartedRejoinResumesTheStartCountdownFromTheServersSeconds) {
    LudoTablePlay table("NUMBER");
    auto answer = RejoinAnswer("GAME_TIMER_STARTED", {0, 1, 2, 3});
    answer.data->gameTimer = 7;
    table.Rejoin(answer);
    auto& hud = *table.Parts().ludoNumberUiManager;
    EXPECT_TRUE(hud.timerCountScreen->ActiveSelf());
    EXPECT_EQ(hud.waitingTimer, 7);
    // The number is looked for between the end of one colour tag and the start of the next, so the
    // check does not depend on the words of the current language.
    EXPECT_NE(hud.gameBeginMsgText->GetText().find(">7<"), std::string::npos) << hud.gameBeginMsgText->GetText();
    table.Runtime().Run(1.05);
    EXPECT_EQ(hud.waitingTimer, 6);
}

// Three turns are used, so entries 0 to 2 are dimmed and entry 3, the number now in play, stays
// bright. The turn is seat 2's, which shows that the strip comes back on another player's turn
// too.
TEST(RejoinNumberTest, TheStripComesBackWithTheUsedNumbersAndSlidToTheTurn) {
    LudoTablePlay table("NUMBER");
    auto answer = RejoinAnswer("PLAYING", {0, 1, 2, 3});
    answer.data->userTurnCount = 3;
    answer.data->movesLeft = 21;
    answer.data->userTurnDetails.currentTurnSeatIndex = 2;
    table.Rejoin(answer);
    table.Runtime().Run(1.0);
    auto& hud = *table.Parts().ludoNumberUiManager;
    // The entries are read by index below, so a short list must end the test here.
    ASSERT_EQ(hud.numberListObjects.size(), 24u);
    EXPECT_FLOAT_EQ(hud.viewPort->transform.AnchoredPosition().x, -345.0f);
    EXPECT_NEAR(hud.numberListObjects[2]->GetColor().a, 0.3f, 0.01f) << "a used number is dimmed";
    EXPECT_NEAR(hud.numberListObjects[3]->GetColor().a, 1.0f, 0.01f);
}

TEST(RejoinCountDownTest, FromFiveTheTextCountsDownEachSecondThenTheScreenGoes) {
    LudoTablePlay table("DICE");
    auto& hud = *table.Parts().ludoNumberUiManager;
    table.Ack().ReJoinGameMainTimer(5);
    EXPECT_TRUE(hud.timerCountScreen->ActiveSelf());
    EXPECT_FALSE(table.Controller().settingBtn->Interactable());
    std::vector<std::string> shown;
    // Half a second in, each later sample falls midway between two ticks: at 1.5 s, 2.5 s and so
    // on up to 5.5 s. A small shift in a tick then cannot change what is read.
    table.Runtime().Run(0.5);
    EXPECT_EQ(hud.waitingTimer, 5) << "no tick before the first second is over";
    for (int second = 0; second < 5; ++second) {
        table.Runtime().Run(1.0);
        shown.push_back(hud.gameBeginMsgText->GetText());
    }
    const std::string begins = LanguageHandler::GetDynamicTextString("New_Game_Begins");
    // If the text were missing, the screen and the expected string could both lack it and still
    // match, so an empty one fails first.
    ASSERT_FALSE(begins.empty());
    // The first sample comes after one tick, so it shows 4 and not 5; the fifth shows 0.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(shown[static_cast<std::size_t>(i)],
                  begins + " <color=yellow>" + std::to_string(4 - i) + "</color> sec");
    EXPECT_EQ(hud.waitingTimer, 0);
    // Two more seconds would be enough for further ticks below zero. The text must stand still,
    // while the countdown screen has shrunk to scale 0 and the start panel is at full size.
    table.Runtime().Run(2.0);
    EXPECT_EQ(hud.gameBeginMsgText->GetText(), shown.back()) << "no tick after 0";
    EXPECT_FLOAT_EQ(hud.timerCountScreen->transform.localScale.x, 0.0f);
    EXPECT_FLOAT_EQ(hud.startPanel->transform.localScale.x, 1.0f);
}

}  // namespace
}  // namespace LudoClassic::testing
