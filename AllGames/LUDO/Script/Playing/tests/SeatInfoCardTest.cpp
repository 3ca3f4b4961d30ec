// The seat information cards on a seated table, fed as the server feeds them
// (TURN_MISSED pushes, a rejoin answer): each card names its seat ("you" for
// the local player's own), shows the seat's misses as marks and as a count,
// and says what they mean, in English and in French, and follows the count
// and the language while it is open.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "LUDO/Script/LanguageHandler/LanguageHandler.h"
#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Playing/SeatInfoCard.h"
#include "LUDO/Script/Playing/tests/LudoTablePlayFixture.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"

namespace LudoClassic::testing {
namespace {

using Hud = LudoNumberUiManager;

// Builds the push as JSON text, since Push takes what the server would send. The total is the
// seat's running count and not an increment: TurnMissed(3, 2) after TurnMissed(3, 1) means two
// misses in all, not three.
std::string TurnMissed(int seat, int total) {
    return nlohmann::json{{"en", "TURN_MISSED"}, {"data", {{"playerSeatIndex", seat}, {"totalTurnMissCounter", total}}}}
        .dump();
}

// The card over board slot `slot` and the handler that opens it.
struct CardOf {
    // Pointers to members name a field and a handler without an object, so the table can be
    // constexpr. Open binds them to the manager of the scene under test with `.*`.
    engine::SceneObject* Hud::*panel;
    void (Hud::*open)();
};
// Indexed by board slot, so the order of the rows matters: Open looks up the row by SlotOf(seat),
// and a swapped row would open another seat's card.
constexpr CardOf kCards[] = {
    {&Hud::redInfoPanel, &Hud::RedInfoBtn},
    {&Hud::greenInfoPanel, &Hud::GreenInfoBtn},
    {&Hud::yellowInfoPanel, &Hud::YellowInfoBtn},
    {&Hud::blueInfoPanel, &Hud::BlueInfoBtn},
};

// Holds a table built afresh for each test. The current language is static and outlives the table,
// so it is cleared on both sides of the table's life; otherwise one test's choice would carry over
// into the next.
class SeatCards : public ::testing::Test {
protected:
    SeatCards() {
        LanguageHandler::currentLanguage.clear();
        // The table is an optional filled here, and not a plain member, because a member would be
        // built before the language is cleared in this body.
        table_.emplace("NUMBER");
    }
    ~SeatCards() override {
        // The table goes first, so that the language is cleared only when no scene is left to use
        // it.
        table_.reset();
        LanguageHandler::currentLanguage.clear();
    }

    LudoTablePlay& Table() { return *table_; }
    // Opens the card of `seat` and lets it pop in.
    SeatInfoCard& Open(int seat) {
        // Seats are numbered by the server and cards by their place on the board, so the seat is
        // turned into a slot before the lookup.
        const CardOf& card = kCards[LudoTablePlay::SlotOf(seat)];
        Hud& hud = *Table().Parts().ludoNumberUiManager;
        (hud.*card.open)();
        Table().Runtime().Run(0.6);
        // The card belongs to the table's scene: the reference holds until table_ is reset.
        return *(hud.*card.panel)->GetComponent<SeatInfoCard>();
    }
    static std::string Shown(const engine::ui::Text* text) { return text != nullptr ? text->GetText() : "<none>"; }
    // A mark is lit when its first child is active; the mark object itself is not asked, as it is
    // there for unlit misses too.
    static int LitMarks(const SeatInfoCard& card) {
        int lit = 0;
        for (const engine::SceneObject* mark : card.marks)
            lit += mark->Child(0).ActiveSelf() ? 1 : 0;
        return lit;
    }

    std::optional<LudoTablePlay> table_;
};

// One row of the text table: what is pushed for which seat, and the three texts the card must then
// show. The name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
struct CardCase {
    const char* name;
    const char* language;
    int seat;
    int missed;
    const char* title;
    const char* count;
    const char* message;
};

const CardCase kCardCases[] = {
    {"EN_mine_first", "EN", kLocalSeat, 1, "You", "Missed turns: 1 of 3",
     "You missed a turn. Miss three and you are out of the match."},
    {"EN_mine_last_chance", "EN", kLocalSeat, 2, "You", "Missed turns: 2 of 3",
     "Last chance! Miss one more turn and you are out of the match."},
    {"EN_opponent_first", "EN", 2, 1, "Pl2", "Missed turns: 1 of 3",
     "Pl2 missed a turn. Three missed turns and a player is out."},
    {"EN_opponent_last_chance", "EN", 3, 2, "Pl3", "Missed turns: 2 of 3",
     "Last chance for Pl3: one more missed turn and they are out."},
    {"EN_opponent_out", "EN", 0, 3, "Pl0", "Missed turns: 3 of 3", "Pl0 missed three turns and is out of the match."},
    // A NUMBER turn with no move is shown like a miss without a mark.
    {"EN_opponent_passed_without_a_miss", "EN", 3, 0, "Pl3", "Missed turns: 0 of 3", "Pl3 hasn’t missed a turn."},
    {"EN_mine_passed_without_a_miss", "EN", kLocalSeat, 0, "You", "Missed turns: 0 of 3",
     "You haven’t missed a turn. Play before your timer runs out!"},
    {"FR_mine_first", "FR", kLocalSeat, 1, "Vous", "Tours manqués\u00A0: 1 sur 3",
     "Vous avez manqué un tour. Au troisième, vous quittez la partie."},
    {"FR_mine_last_chance", "FR", kLocalSeat, 2, "Vous", "Tours manqués\u00A0: 2 sur 3",
     "Dernière chance\u00A0! Encore un tour manqué et vous quittez la partie."},
    {"FR_mine_out", "FR", kLocalSeat, 3, "Vous", "Tours manqués\u00A0: 3 sur 3",
     "Vous avez manqué trois tours\u00A0: la partie est finie pour vous."},
    {"FR_opponent_first", "FR", 0, 1, "Pl0", "Tours manqués\u00A0: 1 sur 3",
     "Pl0 a manqué un tour. Au troisième, un joueur quitte la partie."},
    {"FR_opponent_last_chance", "FR", 2, 2, "Pl2", "Tours manqués\u00A0: 2 sur 3",
     "Dernière chance pour Pl2\u00A0: un tour manqué de plus et c’est fini."},
    {"FR_opponent_passed_without_a_miss", "FR", 3, 0, "Pl3", "Tours manqués\u00A0: 0 sur 3",
     "Pl3 n’a manqué aucun tour."},
};

class SeatCardTexts : public SeatCards, public ::testing::WithParamInterface<CardCase> {};

TEST_P(SeatCardTexts, TheCardSaysWhoMissedHowManyAndWhatItMeans) {
    const CardCase& c = GetParam();
    Table().SeatFullTable();
    Table().Parts().languageHandler->SelectLanguage(c.language);
    // Another seat's miss stays on its own card.
    Table().Push(TurnMissed((c.seat + 1) % 4, 1));
    // Both pushes come before the card is opened, so the card has to show a count that arrived
    // while it was closed. The neighbour above wraps round: for seat 3 it is (3 + 1) % 4 = 0.
    Table().Push(TurnMissed(c.seat, c.missed));
    const SeatInfoCard& card = Open(c.seat);
    EXPECT_EQ(Shown(card.titleText), c.title);
    EXPECT_EQ(Shown(card.countText), c.count);
    EXPECT_EQ(Shown(card.messageText), c.message);
    // Marks and count text must agree: 2 misses light two marks, and 0 misses light none.
    EXPECT_EQ(LitMarks(card), c.missed);
    // From the last chance on, the message stands out.
    const bool warns = c.missed >= 2;
    // With 0 or 1 miss the message has its normal colour; with 2 or 3 it has the warning colour.
    EXPECT_EQ(card.messageText->GetColor(), warns ? card.warningColour : card.messageColour);
    // If both colours were the same, the check above would pass whichever one the card used.
    EXPECT_NE(card.warningColour, card.messageColour);
}

INSTANTIATE_TEST_SUITE_P(Cases, SeatCardTexts, ::testing::ValuesIn(kCardCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SeatCards, AnOpenCardFollowsTheCountAndTheLanguage) {
    Table().SeatFullTable();
    Table().Parts().languageHandler->SelectLanguage("EN");
    Table().Push(TurnMissed(3, 1));
    // The card is opened once and the reference kept, so every later change must reach it while it
    // is open and not through a new opening.
    const SeatInfoCard& card = Open(3);
    ASSERT_EQ(Shown(card.countText), "Missed turns: 1 of 3");
    Table().Push(TurnMissed(3, 2));
    // One frame is enough for the open card to take up the new count; the same holds for the
    // language below.
    Table().Runtime().Step();
    EXPECT_EQ(Shown(card.countText), "Missed turns: 2 of 3");
    EXPECT_EQ(Shown(card.messageText), "Last chance for Pl3: one more missed turn and they are out.");
    EXPECT_EQ(LitMarks(card), 2);
    Table().Parts().languageHandler->SelectLanguage("FR");
    Table().Runtime().Step();
    EXPECT_EQ(Shown(card.countText), "Tours manqués\u00A0: 2 sur 3");
    EXPECT_EQ(Shown(card.messageText), "Dernière chance pour Pl3\u00A0: un tour manqué de plus et c’est fini.");
}

TEST_F(SeatCards, ARejoinedTableShowsTheMissesTheServerCounted) {
    auto answer = RejoinAnswer("PLAYING", {0, 1, 2, 3});
    // Only seat 2 and the local seat get a count. Two different values, 2 and 1, show that each
    // card reads its own seat's.
    for (auto& player : answer.data->playerInfo) {
        if (player.seatIndex == 2) {
            player.missedTurnCount = 2;
            // Ten characters, more than a seat shows: the name is cut to its first six and "...",
            // in the title as well as inside the message.
            player.username = "Abcdefghij";
        }
        if (player.seatIndex == kLocalSeat)
            player.missedTurnCount = 1;
    }
    // The turn is given to seat 0, which is neither of the seats checked below.
    answer.data->userTurnDetails.currentTurnSeatIndex = 0;
    Table().Rejoin(answer);
    Table().Runtime().Step();
    Table().Parts().languageHandler->SelectLanguage("EN");
    const SeatInfoCard& opponent = Open(2);
    EXPECT_EQ(Shown(opponent.titleText), "Abcdef...") << "the name as the seat shows it";
    EXPECT_EQ(Shown(opponent.messageText), "Last chance for Abcdef...: one more missed turn and they are out.");
    EXPECT_EQ(LitMarks(opponent), 2);
    const SeatInfoCard& mine = Open(kLocalSeat);
    EXPECT_EQ(Shown(mine.countText), "Missed turns: 1 of 3");
    EXPECT_EQ(LitMarks(mine), 1);
}

TEST_F(SeatCards, CountsOutsideTheAllowedReadAsTheNearestEnd) {
    Table().Parts().languageHandler->SelectLanguage("EN");
    // Describe needs no card on screen, only the seat's data. The fields not named here keep their
    // defaults, which give the wording for an opponent. The language must be selected first, as
    // the texts follow it.
    const auto describe = [](int missed) { return SeatInfoCard::Describe({.name = "Bo", .missed = missed}); };
    EXPECT_EQ(describe(5).count, "Missed turns: 3 of 3");
    // 5 is read as 3 for the message too, and -1 below as 0, so a count out of range still gives a
    // sensible card.
    EXPECT_EQ(describe(5).message, describe(SeatInfoCard::kMissesAllowed).message);
    EXPECT_EQ(describe(-1).count, "Missed turns: 0 of 3");
    EXPECT_EQ(describe(-1).message, "Bo hasn’t missed a turn.");
}

}  // namespace
}  // namespace LudoClassic::testing
