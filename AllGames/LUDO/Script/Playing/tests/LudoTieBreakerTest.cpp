// The tie breaker as the receiver hands it over, on the virtual clock: the
// lines along the tied players' paths, one after another, the winner's blink
// and "+5" banner; the side rules of the away popups; the home line's own
// drawing and blinking.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "LUDO/Script/LanguageHandler/LanguageHandler.h"
#include "LUDO/Script/Playing/CoockieMovement.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/LudoNumberPlayerHome.h"
#include "LUDO/Script/Playing/LudoTieBreakerPresentation.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "LudoSceneFixture.h"
#include "engine/SceneObject.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/ObjectMatrix.h"
#include "engine/ui/Text.h"

namespace LudoClassic::testing {
namespace {

using nlohmann::json;
using Presentation = LudoTieBreakerPresentation;

// The index is both seat and slot: `Seat` gives slot k the name at k for as many slots as the
// scene has, so the array must be at least that long. The banner tests compare against these
// names.
const char* const kNames[] = {"Ana", "Bea", "Cyd", "Dov"};

// --- The rules --------------------------------------------------------------------------------------

struct SideCase {
    std::string home;
    int position;
    bool first;   // IsRight
    bool others;  // IsPlayer2FurthestTokenLeft
};

// The rows sit on both edges of each home's window: 9 to 13 for "1", 48 to 51 for "2", 35 to 39
// for "3", 22 to 26 for "4". The two rules agree on homes "1" and "2", but `IsRight` stays false
// for "3" and "4". A home such as "5", or a position of -1, gives false from both.
TEST(TieBreakerRules, TheAwayPopupOpensRightNearTheRightEdgeOfEachHome) {
    const SideCase cases[] = {
        {"1", 8, false, false},  {"1", 9, true, true},    {"1", 13, true, true},   {"1", 14, false, false},
        {"2", 47, false, false}, {"2", 48, true, true},   {"2", 51, true, true},   {"2", 52, false, false},
        {"3", 34, false, false}, {"3", 35, false, true},  {"3", 39, false, true},  {"3", 40, false, false},
        {"4", 21, false, false}, {"4", 22, false, true},  {"4", 26, false, true},  {"4", 27, false, false},
        {"1", 50, false, false}, {"3", 10, false, false}, {"5", 10, false, false}, {"", 10, false, false},
        {"1", -1, false, false},
    };
    for (const SideCase& c : cases) {
        EXPECT_EQ(Presentation::IsRight(c.home, c.position), c.first) << c.home << " " << c.position;
        EXPECT_EQ(Presentation::IsPlayer2FurthestTokenLeft(c.home, c.position), c.others)
            << c.home << " " << c.position;
    }
}

// The result is 0 or 1, the place in the pair and not a seat. Only a strictly greater first
// position gives 0, so 7 against 7 gives 1, as does -1 against -1 with both tokens in the yard.
TEST(TieBreakerRules, TheFurtherPlayerWinsAndEqualPositionsGoToTheSecond) {
    struct Case {
        int first;
        int second;
        int winner;
    };
    for (const Case c :
         {Case{10, 5, 0}, Case{5, 10, 1}, Case{7, 7, 1}, Case{-1, -1, 1}, Case{0, -1, 0}, Case{55, 56, 1}})
        EXPECT_EQ(Presentation::TwoPlayerWinner(c.first, c.second), c.winner) << c.first << " " << c.second;
}

// --- The scene ---------------------------------------------------------------------------------------

class TieBreaker : public ::testing::Test {
protected:
    // English is selected here because the banner tests compare whole texts such as "Ana GETS +5
    // POINTS".
    TieBreaker() : scene_("NUMBER") {
        scene_.Runtime().Run(0.5);
        Parts().languageHandler->selectLanguage = Langauge::EN;
        Seat(4);
    }

    LudoSceneParts& Parts() { return scene_.Parts(); }
    engine::Runtime& Runtime() { return scene_.Runtime(); }
    LudoNumberGsNew& Game() { return *Parts().ludoNumberGsNew; }
    SocketNumberEvnetReceiver& Receiver() { return *Parts().managers->GetComponent<SocketNumberEvnetReceiver>(); }
    LudoNumberPlayerHome& Home(std::size_t slot) { return *Parts().homeLines[slot]; }
    // The number of points drawn so far on the slot's line; 0 means that it has not started.
    std::size_t Points(std::size_t slot) { return Home(slot).line->Points().size(); }
    // `GetLineColor` answers in bytes, while the line's start and end colours are `engine::Color`,
    // so the value is converted before the two are compared.
    engine::Color LineColour(std::size_t slot) {
        const auto q = Home(slot).GetLineColor();
        return engine::render::FromBytes(q.r, q.g, q.b, q.a);
    }

    // Slot k shows seat k, with a table of `seats`.
    void Seat(int seats) {
        // Only the receiver's table size follows `seats`. The loop below fills every slot
        // regardless, so a table of two still finds seat 2 on slot 2.
        Receiver().maxPlayer = seats;
        for (std::size_t k = 0; k < Parts().slots.size(); ++k) {
            Parts().slots[k]->playerInfoData.playerSeatIndex = static_cast<int>(k);
            Parts().slots[k]->ludoNumbersUserData.username = kNames[k];
        }
    }
    // One tied player as the message carries it. A position of -1 is a token in the yard, and
    // `token` indexes the tokens of that player's home.
    struct Entry {
        int seat;
        int position;
        int token;
    };
    // The order of `entries` is the order in which the lines draw. With three or more entries
    // `winnerIndex` is a seat, not a place in the list: 3 picks "Dov" when seats 1, 2 and 3 are
    // tied.
    void Push(const std::vector<Entry>& entries, int winnerIndex, bool cancelToken = false) {
        json userData = json::array();
        for (const Entry& e : entries)
            userData.push_back({{"seatIndex", e.seat}, {"furthestToken", e.position}, {"tokenIndex", e.token}});
        Receiver().ReciveData(
            json{{"en", "TIE_BREAKER"},
                 {"data", {{"winnerIndex", winnerIndex}, {"isCancelToken", cancelToken}, {"userData", userData}}}}
                .dump());
    }
    // Reads the text only while the banner is visible, so text left in a hidden label can't pass
    // for a shown banner.
    std::string Banner() {
        return Game().extraScore->ActiveInHierarchy() ? Game().extraScoreText->GetText() : std::string("(none)");
    }

    LudoSceneFixture scene_;
};

TEST_F(TieBreaker, HomeLineDrawsOnePointABoxEveryTwentiethOfASecondThenCallsBack) {
    LudoNumberPlayerHome& home = Home(0);
    int calls = 0;
    // The first point is placed inside the call itself, before any time passes.
    home.AnimateLine(10, 0, false, [&] { ++calls; });
    EXPECT_EQ(home.line->Points().size(), 1u);
    // Points fall at 0, 0.05, 0.10, 0.15, 0.20 and 0.25 s, which makes six by 0.26 s.
    Runtime().Run(0.26);
    EXPECT_EQ(home.line->Points().size(), 6u);
    Runtime().Run(0.26);  // 0.52 s: all 11 points, the last wait still running
    EXPECT_EQ(home.line->Points().size(), 11u);
    EXPECT_EQ(calls, 0);
    // The eleventh point came at 0.50 s and has a full step of its own, so the callback is due at
    // 0.55 s; the clock now stands at 0.57 s.
    Runtime().Run(0.05);
    EXPECT_EQ(calls, 1);
    // Each point is its box's centre, in the line's frame.
    for (std::size_t i : {std::size_t{0}, std::size_t{10}}) {
        engine::render::Affine2 toLine;
        // Goes from the box's centre to world space and back into the line's frame. The inverse
        // has to exist for that, hence the assert.
        ASSERT_TRUE(engine::ui::ObjectMatrix::World(home.line->Object()).Invert(toLine));
        const engine::Vec2 box = toLine.Apply(engine::ui::ObjectMatrix::World(*home.linePoints[i]).Apply({0.0f, 0.0f}));
        EXPECT_NEAR(home.line->Points()[i].x, box.x, 0.01f);
        EXPECT_NEAR(home.line->Points()[i].y, box.y, 0.01f);
    }
    // A token in the yard draws nothing and calls back at once; a second line adds to the first.
    home.AnimateLine(-1, 0, false, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
    // Position 2 means three points, boxes 0 to 2, added to the eleven already there. The callback
    // is due after 0.15 s.
    home.AnimateLine(2, 1, true, [&] { ++calls; });
    Runtime().Run(0.2);
    EXPECT_EQ(home.line->Points().size(), 14u);
    EXPECT_EQ(calls, 3);
    // A position past home ends at home: 57 boxes.
    Home(1).AnimateLine(1000, 0, false, [&] { ++calls; });
    // 57 points at 0.05 s each take 2.85 s, so 3 s covers the whole line and its callback.
    Runtime().Run(3.0);
    EXPECT_EQ(Points(1), 57u);
    EXPECT_EQ(calls, 4);
}

// Six flashes of 0.2 s make 1.2 s. The callback comes only after the last one, with both ends of
// the line back in the home's colour.
TEST_F(TieBreaker, HomeLineBlinksWhiteSixTimesAndEndsInItsColour) {
    LudoNumberPlayerHome& home = Home(0);  // red
    const engine::Color red = LineColour(0);
    EXPECT_EQ(home.line->StartColor(), red);
    int calls = 0;
    home.BlinkLine([&] { ++calls; });
    // Each flash runs from red to white in 0.2 s, linearly, and starts again from red.
    // Run to 0.1 s, 0.3 s and 1.1 s: the middle of the first, second and sixth flash.
    for (const double step : {0.1, 0.2, 0.8}) {
        Runtime().Run(step);
        const engine::Color start = home.line->StartColor();
        EXPECT_FLOAT_EQ(start.r, 1.0f);
        // Halfway from red to white, green is 0.5 while the red channel stays at 1. Green climbs
        // by 1 in 0.2 s, so the tolerance of 0.1 allows the clock to be 0.02 s off.
        EXPECT_NEAR(start.g, 0.5f, 0.1f) << step;
        EXPECT_EQ(home.line->EndColor(), start);
    }
    EXPECT_EQ(calls, 0);
    Runtime().Run(0.12);  // 1.22 s
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(home.line->StartColor(), red);
    EXPECT_EQ(home.line->EndColor(), red);
}

TEST(HomeLineColour, EachColourHasItsLineColour) {
    struct Case {
        COLOR color;
        engine::render::Rgba8 rgba;
    };
    // Built without a scene: the line colour depends on `color` alone. A value outside the four
    // named colours, such as 9, gives opaque white.
    LudoNumberPlayerHome home;
    for (const Case& c : {Case{COLOR::red, {255, 0, 0, 255}}, Case{COLOR::green, {0, 255, 0, 255}},
                          Case{COLOR::yellow, {255, 235, 4, 255}}, Case{COLOR::blue, {0, 0, 255, 255}},
                          Case{static_cast<COLOR>(9), {255, 255, 255, 255}}}) {
        home.color = c.color;
        EXPECT_EQ(home.GetLineColor(), c.rgba) << static_cast<int>(c.color);
    }
}

struct TwoPlayerCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    int first;
    int second;
    const char* winner;
};

// `TieBreaker` already derives from `::testing::Test`, so only the parameter interface is added;
// `TestWithParam` would bring in a second `Test` base.
class TwoPlayerTieBreaker : public TieBreaker, public ::testing::WithParamInterface<TwoPlayerCase> {};

TEST_P(TwoPlayerTieBreaker, BothLinesDrawInTurnThenTheFurtherOneBlinksAndGetsTheBanner) {
    const TwoPlayerCase& c = GetParam();
    Seat(2);
    // Seat 0 (slot 0, home "1") and seat 2 (slot 2, home "3"); the server's winner index is not read here.
    Push({{0, c.first, 1}, {2, c.second, 3}}, 0);
    EXPECT_TRUE(Game().tieBreakerBgNumberMode->ActiveInHierarchy());
    // A line lasts one step for each point, the last included: position 20 draws 21 points in 1.05
    // s, and -1 takes no time.
    const double first = (c.first + 1) * LudoNumberPlayerHome::kPointStep;
    const double second = (c.second + 1) * LudoNumberPlayerHome::kPointStep;
    // Stops between the last point and the end of its step. For position 20 that is 1.02 s, after
    // the point at 1.00 s and before the second line starts at 1.05 s.
    Runtime().Run(first - 0.03);
    EXPECT_EQ(Points(0), static_cast<std::size_t>(c.first + 1));
    EXPECT_EQ(Points(2), 0u);
    // With 20 and 12 the clock reaches 1.68 s: the second line got its last point at 1.65 s and
    // ends at 1.70 s, when the blink begins.
    Runtime().Run(second + 0.01);
    EXPECT_EQ(Points(2), static_cast<std::size_t>(c.second + 1));
    EXPECT_EQ(Points(1) + Points(3), 0u);
    // Blinking: the winner's line flashes, the other keeps its colour.
    const std::size_t winnerSlot = std::string(c.winner) == kNames[0] ? 0 : 2;
    // Works because the two tied slots are 0 and 2.
    const std::size_t loserSlot = 2 - winnerSlot;
    // About 0.08 s into the first flash, where the winner's line is visibly off its own colour.
    Runtime().Run(0.1);
    EXPECT_NE(Home(winnerSlot).line->StartColor(), LineColour(winnerSlot));
    EXPECT_EQ(Home(loserSlot).line->StartColor(), LineColour(loserSlot));
    EXPECT_EQ(Banner(), "(none)");
    // Reaches 2.93 s in the same example, just past the blink's end at 2.90 s.
    Runtime().Run(1.15);
    EXPECT_EQ(Home(winnerSlot).line->StartColor(), LineColour(winnerSlot));
    EXPECT_EQ(Banner(), std::string(c.winner) + " GETS +5 POINTS");
}

INSTANTIATE_TEST_SUITE_P(Positions, TwoPlayerTieBreaker,
                         ::testing::Values(TwoPlayerCase{"FirstAhead", 20, 12, "Ana"},
                                           TwoPlayerCase{"SecondAhead", 12, 20, "Cyd"},
                                           TwoPlayerCase{"EqualGoesToTheSecond", 15, 15, "Cyd"},
                                           TwoPlayerCase{"BothInTheYard", -1, -1, "Cyd"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each line ends on the tied token's away popup with its position, on the side its home's rule gives.
TEST_F(TieBreaker, EachLineOpensTheTiedTokensAwayPopupOnItsSide) {
    struct Case {
        int first;   // home "1", token 2
        int second;  // home "3", token 1
        bool firstRight;
        bool secondRight;
    };
    // The pairs lie inside both windows (10 and 36), outside both (20 and 30), on their last
    // positions (13 and 39) and one past them (14 and 40).
    for (const Case c :
         {Case{10, 36, true, true}, Case{20, 30, false, false}, Case{13, 39, true, true}, Case{14, 40, false, false}}) {
        Seat(2);
        // The cases share one scene, so popups opened by the previous case are hidden first;
        // otherwise they would break the checks on the closed side.
        for (auto* slot : Parts().slots) {
            for (CoockieMovement* token : slot->PlayerHome->AllTokensForThisHome) {
                for (engine::SceneObject* popup : {token->tokenAwayBG, token->tokenAwayBGRight})
                    popup->SetActive(false);
            }
        }
        Push({{0, c.first, 2}, {2, c.second, 1}}, 2);
        // Both lines draw one after the other, so their lengths add up: 10 and 36 give 48 steps,
        // or 2.4 s.
        Runtime().Run((c.first + c.second + 2) * LudoNumberPlayerHome::kPointStep + 0.1);
        const CoockieMovement& first = *Home(0).AllTokensForThisHome[2];
        const CoockieMovement& second = *Home(2).AllTokensForThisHome[1];
        EXPECT_EQ(first.tokenAwayBGRight->ActiveSelf(), c.firstRight) << c.first;
        EXPECT_EQ(first.tokenAwayBG->ActiveSelf(), !c.firstRight) << c.first;
        EXPECT_EQ((c.firstRight ? first.tokenAwayTextRight : first.tokenAwayText)->GetText(), std::to_string(c.first));
        // The second player's side follows `IsPlayer2FurthestTokenLeft`, where true opens the
        // right-hand popup. `IsRight` is false for home "3" at 36.
        EXPECT_EQ(second.tokenAwayBGRight->ActiveSelf(), c.secondRight) << c.second;
        EXPECT_EQ((c.secondRight ? second.tokenAwayTextRight : second.tokenAwayText)->GetText(),
                  std::to_string(c.second));
        // The other tokens open nothing.
        EXPECT_FALSE(Home(0).AllTokensForThisHome[0]->tokenAwayBG->ActiveSelf());
        // Leaves time for the blink and the banner that follow the lines before the next case
        // pushes again.
        Runtime().Run(6.0);
    }
}

// The winner comes from the message and not from the positions: in the first case seat 1 is
// furthest at 9, yet seat 3 wins, and in the second all four are equal.
TEST_F(TieBreaker, ThreeAndFourTiedPlayersDrawInOrderAndTheServersWinnerGetsTheBanner) {
    struct Case {
        std::vector<Entry> entries;
        int winnerIndex;
        const char* winner;
    };
    for (const Case& c : {Case{{{1, 9, 0}, {2, 4, 1}, {3, 6, 2}}, 3, "Dov"},
                          Case{{{0, 5, 0}, {1, 5, 1}, {2, 5, 2}, {3, 5, 3}}, 1, "Bea"}}) {
        // `AnimateLine` adds to the points already there, so lines from the previous case would
        // spoil the counts below.
        for (std::size_t s = 0; s < 4; ++s)
            Home(s).line->SetPoints({});
        Push(c.entries, c.winnerIndex);
        // Line by line: while one draws, the lines after it are empty.
        for (std::size_t n = 0; n < c.entries.size(); ++n) {
            const auto seat = static_cast<std::size_t>(c.entries[n].seat);
            const auto full = static_cast<std::size_t>(c.entries[n].position + 1);
            const double length = (c.entries[n].position + 1) * LudoNumberPlayerHome::kPointStep;
            // Stops on the frame that completes the line, one step before the next line begins.
            // That leftover step plus the next line's own points again equals its length: for
            // position 4, 0.05 s and then 0.20 s make 0.25 s.
            ASSERT_TRUE(Runtime().RunUntil([&] { return Points(seat) == full; }, length + 0.1)) << n;
            for (std::size_t later = n + 1; later < c.entries.size(); ++later)
                EXPECT_EQ(Points(static_cast<std::size_t>(c.entries[later].seat)), 0u) << n << " " << later;
        }
        // Covers the last line's remaining 0.05 s and the 1.2 s blink.
        Runtime().Run(1.3);
        EXPECT_EQ(Banner(), std::string(c.winner) + " GETS +5 POINTS");
        Runtime().Run(6.0);
    }
}

// The background and the seat reset come with the push itself, even for an empty list; lines and
// banner need at least two entries.
TEST_F(TieBreaker, FewerThanTwoTiedPlayersStopAfterTheSeatsAreReset) {
    for (const std::vector<Entry>& entries : {std::vector<Entry>{}, std::vector<Entry>{{0, 12, 0}}}) {
        LudoNumbersUserData& seat = Parts().slots[0]->ludoNumbersUserData;
        // Each of the three is set opposite to its reset state, in every round, so the checks
        // prove that the push changed it.
        seat.turnProfileBlink->SetActive(true);
        seat.quorinLogo->SetActive(false);
        seat.playerCoockie[0]->Child(0).SetActive(true);
        Push(entries, 0);
        EXPECT_TRUE(Game().tieBreakerBgNumberMode->ActiveInHierarchy());
        EXPECT_FALSE(seat.turnProfileBlink->ActiveSelf());
        EXPECT_TRUE(seat.quorinLogo->ActiveSelf());
        EXPECT_FALSE(seat.playerCoockie[0]->Child(0).ActiveSelf());
        // The single entry at 12 would need only 0.65 s to draw, so an empty line after 5 s means
        // it never started.
        Runtime().Run(5.0);
        for (std::size_t s = 0; s < 4; ++s)
            EXPECT_EQ(Points(s), 0u);
        EXPECT_EQ(Banner(), "(none)");
    }
}

// One unknown seat stops the whole presentation: seat 0 is on slot 0, yet its line stays empty
// too.
TEST_F(TieBreaker, ASeatNoSlotShowsDrawsNothing) {
    Push({{0, 12, 0}, {7, 20, 1}}, 7);
    Runtime().Run(5.0);
    EXPECT_EQ(Points(0), 0u);
    EXPECT_EQ(Banner(), "(none)");
}

TEST_F(TieBreaker, ACancelledTokenShowsTheTokenHomeBanner) {
    Seat(2);
    Push({{0, 3, 0}, {2, 4, 0}}, 2, true);
    EXPECT_TRUE(Game().tokenHome->ActiveInHierarchy());
    // This push comes while the first is still playing and carries no cancelled token; the banner
    // must be gone 6 s later.
    Push({{0, 3, 0}, {2, 4, 0}}, 2, false);
    Runtime().Run(6.0);
    EXPECT_FALSE(Game().tokenHome->ActiveInHierarchy());
}

}  // namespace
}  // namespace LudoClassic::testing
