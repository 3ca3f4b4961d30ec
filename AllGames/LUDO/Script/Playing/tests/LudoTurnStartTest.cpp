// The turn start of each variant for my seat and another's (which tokens are
// lit and take taps, what every seat shows), the end of a roll with its six
// marks, and the match clock, on the virtual clock with scripted pushes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Playing/DiceAnimation.h"
#include "LUDO/Script/Playing/tests/LudoPlayFixture.h"
#include "engine/ui/Text.h"

namespace LudoClassic::testing {
namespace {

constexpr int kUnmoved = -2;  // a token left where the seating put it

// One turn as the server would start it, with what my four tokens should then do. `boxes` and
// `lit` are indexed by token number and need four entries each.
struct TurnCase {
    const char* name;
    const char* mode;
    bool myTurn;
    int movesLeft;           // NUMBER: which dealt number the turn plays
    int turnDice;            // the turn's dice value (USER_TURN_START)
    int rolled;              // DICE, CLASSIC: the roll (0: no roll yet)
    std::vector<int> boxes;  // where my four tokens stand
    // A token is lit when the move fits on its path: with a 6, box 50 reaches 56 and is lit, while
    // box 51 would need 57 and is not. A token in the CLASSIC yard, at -1, needs a six.
    std::vector<bool> lit;   // which of them end lit (and alone take taps)
};

// The dealt numbers: entry k is k % 6 + 1, so movesLeft 24 plays 1, 20 plays 5, 19 plays 6.
const TurnCase kTurnCases[] = {
    {"NUMBER, my turn: the number keeps them within home",
     "NUMBER",
     true,
     19,
     6,
     0,
     {0, 50, 51, 12},
     {true, true, false, true}},
    {"NUMBER, my turn, movesLeft 24 plays the first number",
     "NUMBER",
     true,
     24,
     1,
     0,
     {55, 56, 3, 0},
     {true, false, true, true}},
    {"NUMBER, another's turn: nothing lit", "NUMBER", false, 19, 6, 0, {0, 50, 51, 12}, {false, false, false, false}},
    {"NUMBER, my turn, no dealt number for movesLeft 0",
     "NUMBER",
     true,
     0,
     6,
     0,
     {0, 5, 9, 12},
     {false, false, false, false}},
    {"DICE, my turn before the roll: nothing lit", "DICE", true, 24, 4, 0, {0, 5, 9, 12}, {false, false, false, false}},
    {"DICE, my turn, rolled 6", "DICE", true, 24, 6, 6, {0, 50, 51, 12}, {true, true, false, true}},
    {"DICE, another's roll lights none of mine", "DICE", false, 24, 6, 6, {0, 5, 9, 12}, {false, false, false, false}},
    {"CLASSIC, rolled 6: the yard comes out", "CLASSIC", true, 24, 6, 6, {-1, -1, 51, 12}, {true, true, false, true}},
    {"CLASSIC, rolled 5: the yard waits", "CLASSIC", true, 24, 5, 5, {-1, -1, 51, 12}, {false, false, true, true}},
};

// The parameter makes each row of the table a test of its own, so one failing row does not hide
// the others and can be run by its name.
class LudoTurnStart : public ::testing::TestWithParam<TurnCase> {};

// Deals the numbers, places my tokens, starts the turn and, where the case has a roll, plays it
// out. It then checks my tokens, the other seats' tokens and the turn marks on all four panels.
TEST_P(LudoTurnStart, LightsTheTokensThatMayMoveAndShowsTheTurnSeat) {
    const TurnCase& c = GetParam();
    LudoPlayFixture play(c.mode);
    // The turn plays entry 24 - movesLeft: 24 gives entry 0, the number 1, and 19 gives entry 5,
    // the number 6. With movesLeft 0 the entry would be 24, past the end, so nothing is lit. The
    // numbers are appended, so this holds only for a list that starts out empty.
    auto& numbers = play.Receiver().signUpResponce.data->playerMoves;
    for (int k = 0; k < 24; ++k)
        numbers.push_back(k % 6 + 1);
    for (int t = 0; t < 4; ++t)
        if (c.boxes[static_cast<std::size_t>(t)] != kUnmoved)
            play.Place(0, t, c.boxes[static_cast<std::size_t>(t)]);
    play.Runtime().Run(0.5);
    const int turnSlot = c.myTurn ? 0 : 2;
    const int turnSeat = play.SeatOf(turnSlot);
    play.TurnStart(turnSeat, c.turnDice, c.movesLeft);
    play.Runtime().Run(0.2);
    // Zero stands for a turn still waiting for its roll. Otherwise a full second is run, because
    // the tokens light only when the animation hands over.
    if (c.rolled != 0) {
        play.Push("DICE_ANIMATION_STARTED", {{"startTurnSeatIndex", turnSeat}, {"diceValue", c.rolled}});
        play.Runtime().Run(1.0);
    }

    for (int t = 0; t < 4; ++t) {
        SCOPED_TRACE("token " + std::to_string(t));
        CoockieMovement& token = play.Token(0, t);
        EXPECT_EQ(token.IsLit(), c.lit[static_cast<std::size_t>(t)]);
        // Tappable is compared with lit on my turn only. On another's turn a token of mine on its
        // way may take a tap that asks for its score, although it is not lit.
        if (c.myTurn) {
            EXPECT_EQ(token.IsTappable(), c.lit[static_cast<std::size_t>(t)]) << "on my turn only lit tokens take taps";
        }
    }
    // Nobody else's tokens are ever lit or take taps.
    for (int slot = 1; slot < 4; ++slot) {
        for (int t = 0; t < 4; ++t) {
            EXPECT_FALSE(play.Token(slot, t).IsLit()) << "slot " << slot;
            EXPECT_FALSE(play.Token(slot, t).IsTappable()) << "slot " << slot;
        }
    }
    const bool number = std::string(c.mode) == "NUMBER";
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        const LudoNumbersUserData& seat = play.Panel(slot).ludoNumbersUserData;
        const bool turn = slot == turnSlot;
        // The turn seat is marked differently in each variant: NUMBER shows the number to play on
        // that seat's panel, while the others blink the profile and show an arrow.
        if (number) {
            EXPECT_EQ(seat.diceNumber->ActiveSelf(), turn);
            if (turn) {
                EXPECT_EQ(seat.diceNumberText->GetText(), std::to_string(c.turnDice));
            }
        } else {
            EXPECT_EQ(seat.turnProfileBlink->ActiveSelf(), turn);
            EXPECT_EQ(seat.turnTimeShowArrow->ActiveSelf(), turn && c.myTurn) << "the arrow points at my dice";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, LudoTurnStart, ::testing::ValuesIn(kTurnCases), [](const auto& info) {
    // GoogleTest accepts only letters, digits and underscores in a test name, so other characters
    // are replaced: "DICE, my turn, rolled 6" becomes "DICE__my_turn__rolled_6". Two rows must
    // still differ after this.
    std::string name = info.param.name;
    std::replace_if(
        name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
    return name;
});

// Of my three placed tokens only the one between the start and home may be asked for its score. It
// takes taps without being lit, since lit stands for a token that can move.
TEST(LudoTurnStartOther, AnothersTurnLetsMyTokensOnTheWayShowTheirScore) {
    LudoPlayFixture play("DICE");
    play.Place(0, 0, 0);
    play.Place(0, 1, 12);
    play.Place(0, 2, 56);
    play.Runtime().Run(0.5);
    play.TurnStart(play.SeatOf(1), 3);
    play.Runtime().Run(0.1);
    EXPECT_FALSE(play.Token(0, 0).IsTappable());
    EXPECT_TRUE(play.Token(0, 1).IsTappable());
    EXPECT_FALSE(play.Token(0, 2).IsTappable());
    EXPECT_FALSE(play.Token(0, 1).IsLit());
}

// A roll of mine whose animation is still playing when the server has already
// started the next turn (an accelerated server, or a turn that timed out): the
// roll's hand-over must not light my tokens for a turn that has passed.
struct PassedTurnCase {
    const char* name;
    const char* mode;
    // Used both as the dice value of the first turn and as the value of the roll. The moves fit
    // the boxes, so the tokens would light if the turn had not passed.
    int rolled;
    int nextSlot;            // whose turn starts during the animation (0: mine again)
    std::vector<int> boxes;  // where my four tokens stand
};

const PassedTurnCase kPassedTurnCases[] = {
    {"DICE, another's turn starts", "DICE", 3, 2, {3, 5, 9, 12}},
    {"CLASSIC, another's turn starts: a lit token would move at any time", "CLASSIC", 6, 1, {-1, -1, 9, 12}},
    {"DICE, a new turn of mine starts before its roll", "DICE", 4, 0, {3, 5, 9, 12}},
};

// Starts my turn and its roll, starts the next turn while the roll is still playing, then lets the
// old animation run out. Its end must leave my tokens dark and deaf to move taps, and must not
// disturb the dice of a new turn of mine.
TEST(LudoPassedTurn, ARollEndingAfterTheNextTurnStartedLightsNothing) {
    for (const PassedTurnCase& c : kPassedTurnCases) {
        SCOPED_TRACE(c.name);
        LudoPlayFixture play(c.mode);
        ASSERT_TRUE(play.Connect());
        for (int t = 0; t < 4; ++t)
            play.Place(0, t, c.boxes[static_cast<std::size_t>(t)]);
        play.Runtime().Run(0.5);
        play.TurnStart(play.SeatOf(0), c.rolled);
        play.Runtime().Run(0.2);
        play.Push("DICE_ANIMATION_STARTED",
                  {{"startTurnSeatIndex", play.SeatOf(0)}, {"diceValue", c.rolled}, {"isSix", c.rolled == 6}});
        // Just far enough into the roll for it to have begun. The assertion that follows proves
        // that the next turn arrives before the hand-over, without which the case would test
        // nothing.
        play.Runtime().Run(0.05);
        ASSERT_FALSE(play.Token(0, 3).IsLit()) << "the roll is still playing";
        play.TurnStart(play.SeatOf(c.nextSlot), c.rolled);
        // Past the roll's frames, its face and its hand-over.
        play.Runtime().Run(1.5);
        // Only move requests are counted. When the turn is another's, a tap on a token of mine may
        // rightly ask for its score, and that must not fail the test.
        const int movesBefore = play.Requests("MOVE_TOKEN");
        for (int t = 0; t < 4; ++t) {
            SCOPED_TRACE("token " + std::to_string(t));
            CoockieMovement& token = play.Token(0, t);
            EXPECT_FALSE(token.IsLit()) << "lit by the roll of a turn that has passed";
            play.Tap(token.TapPoint());
            play.Runtime().Run(0.2);
        }
        EXPECT_EQ(play.Requests("MOVE_TOKEN") - movesBefore, 0) << "a tap moved a token for a passed roll";
        if (c.nextSlot == 0) {
            // The new turn's dice is at rest and takes the tap that rolls for it.
            DiceAnimation& dice = *play.Panel(0).ludoNumbersUserData.diceAnimation;
            EXPECT_FALSE(dice.IsRolling());
            ASSERT_TRUE(dice.IsTappable()) << "the passed roll turned the new turn's dice off";
            // The rolls above were pushed from the server's side, so the request counted here is
            // the one that tapping the dice sends.
            const int rollsBefore = play.Requests("DICE_ANIMATION_STARTED");
            play.Tap(dice.dice->WorldRect().center);
            play.Runtime().Run(0.3);
            EXPECT_EQ(play.Requests("DICE_ANIMATION_STARTED") - rollsBefore, 1);
        }
    }
}

// `sixCount` is the number of sixes before this one, so 0 marks the first, 1 the second and 2 the
// third, which also skips the turn.
struct SixCase {
    bool isSix;
    int sixCount;
    bool first, second, last, skipped;
};

// Without `isSix` no mark shows, even though the dice value pushed is 6. A count past the third
// six, such as 5, shows none either.
const SixCase kSixCases[] = {
    {false, 0, false, false, false, false}, {true, 0, true, false, false, false},  {true, 1, true, true, false, false},
    {true, 2, true, true, true, true},      {true, 5, false, false, false, false},
};

TEST(LudoSixMarks, ARollShowsTheSixesInARowAndAThirdSixSkipsTheTurn) {
    for (const SixCase& c : kSixCases) {
        SCOPED_TRACE("isSix " + std::to_string(c.isSix) + " sixCount " + std::to_string(c.sixCount));
        LudoPlayFixture play("DICE");
        LudoNumberGsNew& gs = play.Controller();
        play.TurnStart(play.SeatOf(0), 6);
        play.Runtime().Run(0.1);
        play.Push(
            "DICE_ANIMATION_STARTED",
            {{"startTurnSeatIndex", play.SeatOf(0)}, {"diceValue", 6}, {"isSix", c.isSix}, {"sixCount", c.sixCount}});
        // The checks are made at about 0.6, 1.0 and 2.2 seconds after the roll: first the marks,
        // then the skip label, then the marks once more. By the last check the marks of a third
        // six have gone, while those of a first or second six remain.
        play.Runtime().Run(0.6);
        EXPECT_EQ(gs.firstSix->ActiveSelf(), c.first);
        EXPECT_EQ(gs.secondSix->ActiveSelf(), c.second);
        EXPECT_EQ(gs.lastSix->ActiveSelf(), c.last);
        play.Runtime().Run(0.4);
        // The label counts as shown only when it is active and has grown past half its size, so an
        // active label still scaled down to nothing does not pass.
        EXPECT_EQ(gs.turnSkipped->ActiveSelf() && gs.turnSkipped->transform.localScale.x > 0.5f, c.skipped);
        play.Runtime().Run(1.2);
        EXPECT_EQ(gs.firstSix->ActiveSelf(), c.first && !c.last) << "a third six's marks go 1.5 s later";
    }
}

TEST(LudoSixMarks, AnothersRollShowsNoMarksOnMyPanel) {
    LudoPlayFixture play("DICE");
    play.TurnStart(play.SeatOf(3), 6);
    play.Push("DICE_ANIMATION_STARTED",
              {{"startTurnSeatIndex", play.SeatOf(3)}, {"diceValue", 6}, {"isSix", true}, {"sixCount", 1}});
    play.Runtime().Run(0.8);
    EXPECT_FALSE(play.Controller().firstSix->ActiveSelf());
    EXPECT_FALSE(play.Controller().secondSix->ActiveSelf());
}

struct ClockCase {
    float seconds;
    const char* text;
};

// 125 seconds are 2 x 60 + 5, so "02:05". Parts of a second are dropped, not rounded: 59.9 stays
// "00:59". Minutes are not turned into hours, so 6000 gives "100:00", and a negative time gives an
// empty text.
const ClockCase kClockCases[] = {{125.0f, "02:05"}, {0.0f, "00:00"},     {59.9f, "00:59"},
                                 {600.0f, "10:00"}, {6000.0f, "100:00"}, {-1.0f, ""}};

TEST(LudoMatchClock, TextIsMinutesAndSecondsOfAtLeastTwoDigits) {
    for (const ClockCase& c : kClockCases)
        EXPECT_EQ(LudoNumberGsNew::ClockText(c.seconds), c.text) << c.seconds;
}

// The first tick comes as the clock starts and the others a second apart, so the text after n
// ticks is 125 - n. The runs are chosen to fall between ticks, where a small shift in time cannot
// change the result.
TEST(LudoMatchClock, CountsDownOnceASecondAndStopsAtZeroWithTheTimeOverLabel) {
    LudoPlayFixture play("DICE");
    LudoNumberGsNew& gs = play.Controller();
    play.Push("MAIN_GAME_TIMER_START", {{"waitingTimer", 125}});
    play.Runtime().Run(0.12);
    EXPECT_EQ(gs.timerText->GetText(), "02:04") << "the first tick subtracts before it shows";
    play.Runtime().Run(1.0);
    EXPECT_EQ(gs.timerText->GetText(), "02:03");
    // About 123.1 seconds have now passed, which makes 124 ticks and leaves 1. The next tick
    // reaches zero and brings up the label.
    play.Runtime().Run(122.0);
    EXPECT_EQ(gs.timerText->GetText(), "00:01");
    EXPECT_FALSE(gs.timeOverLastTurnAlert->ActiveSelf());
    play.Runtime().Run(1.5);
    EXPECT_EQ(gs.timerText->GetText(), "00:00");
    EXPECT_TRUE(gs.timeOverLastTurnAlert->ActiveSelf());
    EXPECT_NEAR(gs.timeOverLastTurnAlert->transform.localScale.x, 1.0f, 0.01f);
    play.Runtime().Run(5.0);
    EXPECT_EQ(gs.timerText->GetText(), "00:00") << "never below zero";
}

TEST(LudoMatchClock, ANegativeStartShowsNothingAndStops) {
    LudoPlayFixture play("DICE");
    LudoNumberGsNew& gs = play.Controller();
    const std::string before = gs.timerText->GetText();
    // Called directly with a time below zero. The clock must end at once, with the label showing,
    // and must leave the old text in place instead of writing an empty or negative time.
    gs.MainTimer(-3.0);
    play.Runtime().Run(2.0);
    EXPECT_EQ(gs.timerText->GetText(), before);
    EXPECT_TRUE(gs.timeOverLastTurnAlert->ActiveSelf());
}

TEST(LudoCountdown, TheCountdownClosesTheSettingsAndTheFirstTurnReopensThem) {
    LudoPlayFixture play("NUMBER");
    LudoNumberGsNew& gs = play.Controller();
    play.Push("GAME_TIMER_START", {{"en", "GAME_TIMER_START"}, {"waitingTimer", 5}});
    play.Runtime().Step();
    EXPECT_FALSE(gs.settingBtn->Interactable());
    EXPECT_TRUE(play.Parts().ludoNumberUiManager->timerCountScreen->ActiveSelf());
    // The turn starts long before the five seconds of the countdown are over, so it is the turn
    // itself that has to close the countdown screen and make the settings button usable again.
    play.TurnStart(play.SeatOf(0), 3);
    play.Runtime().Step();
    EXPECT_TRUE(gs.settingBtn->Interactable());
    EXPECT_FALSE(play.Parts().ludoNumberUiManager->timerCountScreen->ActiveSelf());
}

}  // namespace
}  // namespace LudoClassic::testing
