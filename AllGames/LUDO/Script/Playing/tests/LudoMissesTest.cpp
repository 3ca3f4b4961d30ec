// Missed turns, extra time and players leaving, pushed as the server pushes
// them: the marks and boxes of each count, the info button, the spent number
// of NUMBER, the red ring of extra time, a seat cleared when its player goes.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "LUDO/Script/Managers/GameManager.h"
#include "LUDO/Script/Playing/tests/LudoTablePlayFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace LudoClassic::testing {
namespace {

// Seat 3 stands for any player who is not local. The seat after it, (3 + 1) % 4 = 0, is not the
// local one either, so the earlier miss in TurnMissTest lands on a third party when this seat is
// under test.
constexpr int kOtherSeat = 3;

// The total is the whole count so far and not one more miss: a single push with 3 is expected to
// light all three marks at once.
std::string TurnMissed(int seat, int total) {
    return nlohmann::json{{"en", "TURN_MISSED"}, {"data", {{"playerSeatIndex", seat}, {"totalTurnMissCounter", total}}}}
        .dump();
}

// The turn count is derived so that it and the moves left add up to 24: with 10 moves left it is
// 14, with 0 left it is 24. The dice value is fixed at 4 because no test here reads it.
std::string TurnStart(int seat, int movesLeft, bool extra) {
    return nlohmann::json{{"en", "USER_TURN_START"},
                          {"data",
                           {{"startTurnSeatIndex", seat},
                            {"diceValue", 4},
                            {"movesLeft", movesLeft},
                            {"isExtraTurn", extra},
                            {"userTurnCount", 24 - movesLeft}}}}
        .dump();
}

// Reads the mark's own flag, so the answer does not depend on whether the panel above it is
// hidden. There is no range check here; callers keep k below the three marks a seat has.
bool MarkShown(const LudoNumbersUserData& seat, std::size_t k) { return seat.lives[k]->Child(0).ActiveSelf(); }

struct MissCase {
    const char* name;
    const char* mode;
    bool mine;
    // From 0 to 3, the number of marks that should be lit. With 0 the message still arrives but
    // must light nothing.
    int total;
};

const MissCase kMissCases[] = {
    {"NUMBER_mine_first", "NUMBER", true, 1},  {"NUMBER_other_second", "NUMBER", false, 2},
    {"DICE_mine_third", "DICE", true, 3},      {"CLASSIC_other_first", "CLASSIC", false, 1},
    {"DICE_other_none_yet", "DICE", false, 0},
};

class TurnMissTest : public ::testing::TestWithParam<MissCase> {};

// Two misses are pushed, first one for the next seat round the table and then the one under test.
// Each count has to land on its own panel, and the two seats without a miss have to stay unmarked.
TEST_P(TurnMissTest, TheMissedSeatShowsTheServersCountAndItsInfoButton) {
    const MissCase& c = GetParam();
    LudoTablePlay table(c.mode);
    table.SeatFullTable();
    const int seat = c.mine ? kLocalSeat : kOtherSeat;
    const int slot = LudoTablePlay::SlotOf(seat);
    // A mark from an earlier miss of another seat stays where it is.
    table.Push(TurnMissed((seat + 1) % 4, 1));
    table.Push(TurnMissed(seat, c.total));
    // A quarter of a second outlasts the button's 0.2 s growth, so its scale can be compared with
    // exactly 1 below.
    table.Runtime().Run(0.25);

    const LudoNumbersUserData& missed = table.Panel(slot).ludoNumbersUserData;
    // This stops the test on a wrong size, because the checks further down read the marks by
    // index.
    ASSERT_EQ(missed.lives.size(), 3u);
    for (std::size_t k = 0; k < missed.lives.size(); ++k) {
        SCOPED_TRACE("mark " + std::to_string(k));
        // Marks fill from the first one up: a total of 2 lights marks 0 and 1 and leaves mark 2
        // dark. The box of the same index has to agree with its mark.
        EXPECT_EQ(MarkShown(missed, k), static_cast<int>(k) < c.total);
        EXPECT_EQ(missed.boxList[k]->ActiveSelf(), static_cast<int>(k) < c.total);
    }
    EXPECT_FLOAT_EQ(missed.infoBtn->transform.localScale.x, 1.0f) << "the info button grows in 0.2 s";
    // The neighbour was sent a count of 1, so exactly its first mark is lit. The later message for
    // the tested seat must neither clear that mark nor add a second one.
    const LudoNumbersUserData& earlier = table.Panel(LudoTablePlay::SlotOf((seat + 1) % 4)).ludoNumbersUserData;
    EXPECT_TRUE(MarkShown(earlier, 0));
    EXPECT_FALSE(MarkShown(earlier, 1));
    for (int other = 0; other < 4; ++other) {
        if (other != slot && other != LudoTablePlay::SlotOf((seat + 1) % 4)) {
            EXPECT_FALSE(MarkShown(table.Panel(other).ludoNumbersUserData, 0)) << "slot " << other;
        }
    }
}

// GoogleTest appends the returned name to the test's name, so each case name must be unique within
// its table and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Misses, TurnMissTest, ::testing::ValuesIn(kMissCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SpentNumberCase {
    const char* name;
    bool mine;
    bool extraTurn;
    const char* movesShown;  // the moves-left label afterwards
};

// The turn starts with 10 moves left and the miss uses up one, which gives 9, in an extra turn as
// well. When the turn and the miss are another seat's, the label must stay as it was.
const SpentNumberCase kSpentNumberCases[] = {
    {"my_turn", true, false, "9"},
    {"my_extra_turn", true, true, "9"},
    {"another_seats_turn", false, false, "24"},
};

class SpentNumberTest : public ::testing::TestWithParam<SpentNumberCase> {};

TEST_P(SpentNumberTest, MyMissedNumberTurnSpendsItsNumber) {
    const SpentNumberCase& c = GetParam();
    LudoTablePlay table("NUMBER");
    table.SeatFullTable();
    // The label gets a known value first. It differs from 9 and 10, so the case of another seat
    // can tell an untouched label from one written by the turn start or by the miss.
    table.Controller().moveText->SetText("24");
    const int seat = c.mine ? kLocalSeat : kOtherSeat;
    table.Push(TurnStart(seat, 10, c.extraTurn));
    // The next turn start arrives after the miss; the receiver keeps the missed turn's moves until then.
    table.Push(TurnMissed(seat, 1));
    EXPECT_EQ(table.Controller().moveText->GetText(), c.movesShown);
    if (c.mine) {
        EXPECT_EQ(table.Controller().moveNumber, 9);
    }
}

INSTANTIATE_TEST_SUITE_P(Numbers, SpentNumberTest, ::testing::ValuesIn(kSpentNumberCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Here the marks come from the count in each player's rejoin data and not from a pushed miss, so
// they have to be rebuilt in one go.
TEST(TurnMissReJoinTest, TheRejoinShowsEachSeatsMissesFromItsCount) {
    LudoTablePlay table("DICE");
    auto answer = RejoinAnswer("PLAYING", {0, 1, 2, 3});
    // Seat 0 missed twice, seat 1 (mine) three times, seat 2 never, seat 3 a count the server never sends.
    const int counts[] = {2, 3, 0, 7};
    // The count is looked up by the player's seat number and not by the position in the list, so
    // the order of the players in the answer does not matter.
    for (auto& p : answer.data->playerInfo)
        p.missedTurnCount = counts[p.seatIndex];
    table.Rejoin(answer);
    // One row for each seat, one column for each mark. The last row is the edge case: a count of 7
    // lights nothing, it is not cut down to three marks.
    const bool shown[4][3] = {{true, true, false}, {true, true, true}, {false, false, false}, {false, false, false}};
    for (int seat = 0; seat < 4; ++seat) {
        const LudoNumbersUserData& user = table.Panel(LudoTablePlay::SlotOf(seat)).ludoNumbersUserData;
        const std::array<engine::SceneObject*, 3> boxes = {user.fristBox, user.secondBox, user.thirdBox};
        for (std::size_t k = 0; k < 3; ++k) {
            SCOPED_TRACE("seat " + std::to_string(seat) + " mark " + std::to_string(k));
            EXPECT_EQ(MarkShown(user, k), shown[seat][k]);
            EXPECT_EQ(boxes[k]->ActiveSelf(), shown[seat][k]);
        }
    }
}

TEST(ExtraTimerTest, OnlyTheExtraTimeSeatsRingRunsRedFromWhatIsLeft) {
    LudoTablePlay table("DICE");
    table.SeatFullTable();
    // Seat 0 has a turn running before the extra time starts for seat 2. Without it, the check
    // that the other rings have stopped would hold even if nothing stopped them.
    table.Push(TurnStart(0, 0, false));
    table.Runtime().Run(1.0);
    const int seat = 2;
    const int slot = LudoTablePlay::SlotOf(seat);
    table.Push(
        nlohmann::json{{"en", "USER_EXTRA_TIME_START"}, {"data", {{"startTurnSeatIndex", seat}, {"remainingTimer", 7}}}}
            .dump());
    EXPECT_EQ(table.Controller().extraTime.data.startTurnSeatIndex, seat);
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE("slot " + std::to_string(s));
        // One flag drives the three checks, so the slot of seat 2 must count, show its ring and
        // show its extra time image, while the other three slots must do none of these.
        const bool extra = s == slot;
        EXPECT_EQ(table.Timer(s).IsCounting(), extra);
        EXPECT_EQ(table.Timer(s).AllPlayerTimerImage->ActiveInHierarchy(), extra)
            << "the other rings are reset and hidden";
        EXPECT_EQ(table.Panel(s).ludoNumbersUserData.extraTimerImage->Object().ActiveSelf(), extra);
    }
    engine::ui::Image& ring = *table.Timer(slot).RingImage();
    // With 7 s left the ring is 0.7 full, so a full ring of extra time stands for 10 s. It starts
    // from what the server says is left, not from full.
    EXPECT_NEAR(ring.GetFill(), 0.7f, 0.01f);
    EXPECT_EQ(ring.GetColor(), UserTimer::kRed);
    // The two runs bracket the end of the 7 s: after 6.9 s the ring still shows, and after 7.1 s
    // it is gone.
    table.Runtime().Run(6.9);
    EXPECT_TRUE(table.Timer(slot).AllPlayerTimerImage->ActiveInHierarchy());
    table.Runtime().Run(0.2);
    EXPECT_FALSE(table.Timer(slot).AllPlayerTimerImage->ActiveInHierarchy()) << "the extra time ran out in 7 s";
}

TEST(ExtraTimerTest, AnUnreadableExtraTimeChangesNoRing) {
    LudoTablePlay table("DICE");
    table.SeatFullTable();
    table.Push(TurnStart(0, 0, false));
    // The seat is a word where a number is expected. The handler has to give up before it resets
    // any ring, so the turn of seat 0 goes on counting.
    table.Controller().ExtraTimer("{\"data\":{\"startTurnSeatIndex\":\"two\"}}");
    EXPECT_TRUE(table.Timer(LudoTablePlay::SlotOf(0)).IsCounting());
}

struct LeaveCase {
    const char* name;
    const char* mode;
    int seat;
    // True just for the local player's own seat. When somebody else leaves, the game must keep
    // running.
    bool leavesTheGame;
};

const LeaveCase kLeaveCases[] = {
    {"NUMBER_another_player", "NUMBER", 3, false},
    {"CLASSIC_another_player", "CLASSIC", 0, false},
    {"DICE_the_local_player", "DICE", kLocalSeat, true},
};

class LeaveTableTest : public ::testing::TestWithParam<LeaveCase> {};

// The event names a seat, and the checks cover both sides of it: the leaving seat loses its panel,
// score box and tokens, while the other three panels stay up without a left mark.
TEST_P(LeaveTableTest, TheLeavingSeatIsClearedAndItsTokensGo) {
    const LeaveCase& c = GetParam();
    LudoTablePlay table(c.mode);
    table.SeatFullTable();
    // Without a host, leaving the game quits it.
    GameManager::instace->gameRunOnSdk = false;
    const int slot = LudoTablePlay::SlotOf(c.seat);
    table.Push(nlohmann::json{{"en", "LEAVE_TABLE"}, {"data", {{"playerSeatIndex", c.seat}}}}.dump());
    table.Runtime().Step();

    const LudoNumbersUserData& user = table.Panel(slot).ludoNumbersUserData;
    EXPECT_FALSE(table.Panel(slot).Object().ActiveSelf());
    // The panel's own object is off by now, yet the mark has to be visible. It therefore cannot
    // sit below that object in the scene, or it would be hidden along with it.
    EXPECT_TRUE(user.leaveTableImage->ActiveInHierarchy()) << "the left mark shows in the seat's place";
    EXPECT_FALSE(user.scoreBox->ActiveInHierarchy());
    // These tokens are hidden and also moved under the controller's tokenKill object. For the
    // CLASSIC set below, only the hiding is checked.
    for (engine::SceneObject* token : user.playerCoockie) {
        EXPECT_EQ(token->Parent(), table.Controller().tokenKill);
        EXPECT_FALSE(token->ActiveSelf());
    }
    for (engine::SceneObject* token : user.playerCoockieForClassicMode)
        EXPECT_FALSE(token->ActiveSelf());
    for (int other = 0; other < 4; ++other) {
        if (other != slot) {
            EXPECT_TRUE(table.Panel(other).Object().ActiveSelf()) << "slot " << other;
            EXPECT_FALSE(table.Panel(other).ludoNumbersUserData.leaveTableImage->ActiveSelf()) << "slot " << other;
        }
    }
    EXPECT_EQ(table.Runtime().QuitRequested(), c.leavesTheGame);
}

INSTANTIATE_TEST_SUITE_P(Leaving, LeaveTableTest, ::testing::ValuesIn(kLeaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LeaveTableTest, ASeatTheBoardLacksClearsNothing) {
    LudoTablePlay table("DICE");
    // Seats 1 and 3 only: the other two panels show seat -1.
    table.Rejoin(RejoinAnswer("WAITING_FOR_PLAYERS", {1, 3}, 2));
    // Three ways to miss: -1 equals the seat number the empty panels hold, so a plain search by
    // seat would find one; 4 is beyond the last seat; 2 is a valid seat that nobody took.
    for (int seat : {-1, 4, 2}) {
        table.Push(nlohmann::json{{"en", "LEAVE_TABLE"}, {"data", {{"playerSeatIndex", seat}}}}.dump());
        table.Push(TurnMissed(seat, 2));
    }
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_FALSE(table.Panel(slot).ludoNumbersUserData.leaveTableImage->ActiveSelf()) << "slot " << slot;
        EXPECT_FALSE(MarkShown(table.Panel(slot).ludoNumbersUserData, 0)) << "slot " << slot;
    }
    EXPECT_TRUE(table.Panel(0).Object().ActiveSelf());
    EXPECT_FALSE(table.Runtime().QuitRequested());
}

}  // namespace
}  // namespace LudoClassic::testing
