// Touches on tokens, through the engine's input at the token's place on the
// canvas, against a scripted server on loopback: what reaches the server is
// what the tap sent.

#include <gtest/gtest.h>

#include <string>

#include "LUDO/Script/Playing/LudoAutoPlayer.h"
#include "LUDO/Script/Playing/LudoNumbersBoxProperty.h"
#include "LUDO/Script/Playing/LudoNumbersPlayerHome.h"
#include "LUDO/Script/Playing/tests/LudoPlayFixture.h"
#include "engine/ui/Text.h"

namespace LudoClassic::testing {
namespace {

struct TapCase {
    const char* name;
    const char* mode;
    bool myTurn;
    int slot;           // whose token is touched; slot 0 is mine
    int box;            // where it stands
    // A null pointer means two things are expected: no request reaches the server, and the token
    // does not even accept taps.
    const char* sends;  // the request that reaches the server, or nothing
};

// On another's turn a tap on my token asks for its score in NUMBER and DICE, but only on the way:
// box 12 asks, while box 0 and box 56 do not. CLASSIC asks for nothing there, and DICE allows no
// move before the roll.
const TapCase kTapCases[] = {
    {"NUMBER, my turn, a lit token", "NUMBER", true, 0, 5, "MOVE_TOKEN"},
    {"NUMBER, another's turn, my token on box 12", "NUMBER", false, 0, 12, "SCORE_CHECK"},
    {"NUMBER, another's turn, my token on box 0", "NUMBER", false, 0, 0, nullptr},
    {"NUMBER, another's turn, my token at home", "NUMBER", false, 0, 56, nullptr},
    {"NUMBER, another's turn, an opponent's token", "NUMBER", false, 2, 12, nullptr},
    {"DICE, another's turn, my token on box 12", "DICE", false, 0, 12, "SCORE_CHECK"},
    {"DICE, another's turn, my token on box 0", "DICE", false, 0, 0, nullptr},
    {"DICE, my turn before the roll", "DICE", true, 0, 12, nullptr},
    {"CLASSIC, another's turn, my token on the board", "CLASSIC", false, 0, 12, nullptr},
};

TEST(LudoTokenTap, ATapSendsWhatTheTurnAllows) {
    for (const TapCase& c : kTapCases) {
        SCOPED_TRACE(c.name);
        LudoPlayFixture play(c.mode);
        ASSERT_TRUE(play.Connect());
        // All 24 dealt numbers are 3, so whichever entry the turn picks agrees with the 3 given to
        // TurnStart. The lit token on box 5 then has a move to box 8.
        play.Receiver().signUpResponce.data->playerMoves.assign(24, 3);
        play.Place(c.slot, 1, c.box);
        play.Runtime().Run(0.5);
        // The turn seat: mine, or the seat after mine.
        const int turnSeat = play.SeatOf(c.myTurn ? 0 : 1);
        play.TurnStart(turnSeat, 3);
        play.Runtime().Run(0.3);
        CoockieMovement& token = play.Token(c.slot, 1);
        // Counted after the turn has started, so the differences below hold just what the tap
        // caused.
        const int movesBefore = play.Requests("MOVE_TOKEN");
        const int scoresBefore = play.Requests("SCORE_CHECK");
        EXPECT_EQ(token.IsTappable(), c.sends != nullptr) << "only a token whose tap asks for something takes taps";

        play.Tap(token.TapPoint());
        // The request crosses a real loopback connection, so the runtime is given some time before
        // the server's side is counted.
        play.Runtime().Run(0.3);
        const int moves = play.Requests("MOVE_TOKEN") - movesBefore;
        const int scores = play.Requests("SCORE_CHECK") - scoresBefore;
        EXPECT_EQ(moves, c.sends != nullptr && std::string(c.sends) == "MOVE_TOKEN" ? 1 : 0);
        EXPECT_EQ(scores, c.sends != nullptr && std::string(c.sends) == "SCORE_CHECK" ? 1 : 0);
        // The body is read only when a request has arrived, because back() on an empty list is
        // undefined. The last entry is the one this tap sent.
        if (moves == 1) {
            const auto request = nlohmann::json::parse(play.Peer().Named("MOVE_TOKEN").back().text);
            EXPECT_EQ(request["data"]["tokenMove"], 1) << "the tapped token's own number";
        }
        // The score request carries the token's number under `tokenIndex`, where the move request
        // uses `tokenMove`.
        if (scores == 1) {
            const auto request = nlohmann::json::parse(play.Peer().Named("SCORE_CHECK").back().text);
            EXPECT_EQ(request["data"]["tokenIndex"], 1);
        }
    }
}

// The turn start alone does not light anything in CLASSIC: the roll has to be pushed and its
// animation has to end first. Token 2 is not placed by the test, so it is still in the yard, where
// only a six gives it a move.
TEST(LudoTokenTap, ClassicLitTokenAfterARollAsksToMove) {
    LudoPlayFixture play("CLASSIC");
    ASSERT_TRUE(play.Connect());
    play.TurnStart(play.SeatOf(0), 6);
    play.Runtime().Run(0.2);
    play.Push("DICE_ANIMATION_STARTED",
              {{"startTurnSeatIndex", play.SeatOf(0)}, {"diceValue", 6}, {"isSix", true}, {"sixCount", 0}});
    play.Runtime().Run(0.8);
    CoockieMovement& token = play.Token(0, 2);
    ASSERT_TRUE(token.IsLit()) << "a six lights the tokens in the yard";
    ASSERT_TRUE(token.IsTappable());
    play.Tap(token.TapPoint());
    play.Runtime().Run(0.3);
    ASSERT_EQ(play.Requests("MOVE_TOKEN"), 1);
    EXPECT_EQ(nlohmann::json::parse(play.Peer().Named("MOVE_TOKEN").back().text)["data"]["tokenMove"], 2);
}

// Lit tokens of mine sharing a box (with, in one case, another seat's token
// at rest among them): each shows a part of its own, and a touch at the point
// the hit test gives it reaches that token and asks to move it.
struct SharedBoxCase {
    const char* name;
    const char* mode;
    // These are tokens 0 to mine - 1, so the loop counter in the test is also the number expected
    // in the request.
    int mine;         // my tokens on the box, all lit
    bool withOthers;  // a token of the seat opposite stands there too
};

const SharedBoxCase kSharedBoxCases[] = {
    {"DICE, two of mine", "DICE", 2, false},
    {"DICE, three of mine", "DICE", 3, false},
    {"DICE, four of mine", "DICE", 4, false},
    {"NUMBER, three of mine", "NUMBER", 3, false},
    {"DICE, three of mine and another's", "DICE", 3, true},
};

// An index on the path of slot 0. A token of another seat reaches the same square under a
// different index, which the test has to look up.
constexpr int kSharedBox = 12;

TEST(LudoTokenTap, EachLitTokenOnASharedBoxTakesATouchOfItsOwn) {
    for (const SharedBoxCase& c : kSharedBoxCases) {
        SCOPED_TRACE(c.name);
        LudoPlayFixture play(c.mode);
        ASSERT_TRUE(play.Connect());
        play.Receiver().signUpResponce.data->playerMoves.assign(24, 3);
        for (int t = 0; t < c.mine; ++t)
            play.Place(0, t, kSharedBox);
        engine::SceneObject& box = play.Token(0, 0)
                                       .ludoNumbersPlayerHome->way_Point[kSharedBox]
                                       ->GetComponent<LudoNumbersBoxProperty>()
                                       ->TokenContainer();
        if (c.withOthers) {
            // Walks the path of the opposite seat until a box has the same container as mine and
            // places the token there. If there were no such box, nothing would be placed and the
            // child count below would stop the test.
            const auto& path = play.Token(2, 0).ludoNumbersPlayerHome->way_Point;
            for (std::size_t b = 0; b < path.size(); ++b) {
                if (&path[b]->GetComponent<LudoNumbersBoxProperty>()->TokenContainer() == &box)
                    play.Place(2, 0, static_cast<int>(b));
            }
        }
        play.Runtime().Run(0.5);
        ASSERT_EQ(box.ChildCount(), static_cast<std::size_t>(c.mine + (c.withOthers ? 1 : 0)));
        play.TurnStart(play.SeatOf(0), 3);
        play.Runtime().Run(0.2);
        // A NUMBER turn lights my tokens as it starts, but a DICE turn does so only after the
        // roll, so the roll is pushed and given a second to finish.
        if (std::string(c.mode) == "DICE") {
            play.Push("DICE_ANIMATION_STARTED", {{"startTurnSeatIndex", play.SeatOf(0)}, {"diceValue", 3}});
            play.Runtime().Run(1.0);
        }
        for (int t = 0; t < c.mine; ++t) {
            SCOPED_TRACE("token " + std::to_string(t));
            // The test pushes no move between the taps, so the tokens stay together on the box.
            // Each one must still be lit after the taps before it, and its request is counted from
            // a fresh `before`.
            CoockieMovement& token = play.Token(0, t);
            ASSERT_TRUE(token.IsLit());
            // The middle of a token can lie under its neighbour, and a tap there would reach the
            // wrong one. The point is therefore asked for from the hit test, and no value means
            // that no part of the token can be touched.
            const auto point = LudoAutoPlayer::VisiblePoint(token.Object());
            ASSERT_TRUE(point.has_value()) << "covered by the tokens beside it";
            const int before = play.Requests("MOVE_TOKEN");
            play.Tap(*point);
            play.Runtime().Run(0.3);
            ASSERT_EQ(play.Requests("MOVE_TOKEN") - before, 1);
            EXPECT_EQ(nlohmann::json::parse(play.Peer().Named("MOVE_TOKEN").back().text)["data"]["tokenMove"], t);
        }
    }
}

}  // namespace
}  // namespace LudoClassic::testing

namespace LudoClassic::testing {
namespace {

struct SideCase {
    const char* home;
    int value;
    bool right;
};

// The pairs sit on both sides of the limits: for home "1" the popup opens to the right at 9 and 13
// but not at 8 or 14. The negative value and the home "5" both give the left side.
const SideCase kSideCases[] = {
    {"1", 8, false}, {"1", 9, true},   {"1", 13, true},  {"1", 14, false}, {"2", 0, true},
    {"2", 48, true}, {"2", 52, false}, {"3", 35, true},  {"3", 40, false}, {"4", 22, true},
    {"4", 26, true}, {"4", 27, false}, {"2", -1, false}, {"5", 10, false},
};

TEST(LudoAwayPopup, OpensOnTheSideTheHomeAndValueGive) {
    for (const SideCase& c : kSideCases)
        EXPECT_EQ(CoockieMovement::OpensOnTheRight(c.home, c.value), c.right) << c.home << " " << c.value;
}

// The same reply works as a switch: it opens the popup if closed and closes it if open. The third
// push, with another score, shows that the token can open again and that the side is chosen anew
// each time.
TEST(LudoAwayPopup, TheScoreReplyOpensThePopupAndASecondClosesIt) {
    LudoPlayFixture play("NUMBER");
    CoockieMovement& token = play.Token(0, 1);
    const nlohmann::json reply = {{"score", 11}, {"tokenIndex", 1}, {"seatIndex", play.SeatOf(0)}};
    play.Push("SCORE_CHECK", reply);
    // The popup grows as it opens, so time is run before the scale is compared with 1.
    play.Runtime().Run(0.4);
    // My panel's home line is "1": 11 opens on the right.
    ASSERT_TRUE(token.tokenAwayBGRight->ActiveSelf());
    // Each side has its own background and its own text, so the test checks that the left one
    // stayed closed and reads the number from the right one.
    EXPECT_FALSE(token.tokenAwayBG->ActiveSelf());
    EXPECT_EQ(token.tokenAwayTextRight->GetText(), "11");
    EXPECT_NEAR(token.tokenAwayBGRight->transform.localScale.x, 1.0f, 0.01f);
    play.Push("SCORE_CHECK", reply);
    play.Runtime().Run(0.3);
    EXPECT_FALSE(token.tokenAwayBGRight->ActiveSelf()) << "a second reply closes it";
    play.Push("SCORE_CHECK", {{"score", 30}, {"tokenIndex", 1}, {"seatIndex", play.SeatOf(0)}});
    play.Runtime().Run(0.4);
    EXPECT_TRUE(token.tokenAwayBG->ActiveSelf()) << "30 opens on the left";
    EXPECT_EQ(token.tokenAwayText->GetText(), "30");
}

}  // namespace
}  // namespace LudoClassic::testing
