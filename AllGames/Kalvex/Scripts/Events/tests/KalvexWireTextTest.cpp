// The exact texts the fruit server expects to receive.

#include <gtest/gtest.h>

#include "Events/KalvexWire.h"

namespace Kalvex {
namespace {

// The 4 appears twice and the numbers are unsorted on purpose: the array must keep duplicates and
// the order of the cuts.
TEST(KalvexRequestText, ComboListsEveryNumberInOneArrayInCutOrder) {
    CutFruitRequest combo;
    combo.EVENT = EventsName::CUT_FRUIT;
    combo.data.Cut_Fruits = {4, 0, 7, 4};
    EXPECT_EQ(wire::Write(combo), R"({"data":{"Cut_Fruits":[4,0,7,4]},"EVENT":"CUT_FRUIT"})");
}

TEST(KalvexRequestText, MissAndHeartBeatAndLeave) {
    MissFruitReq miss;
    miss.EVENT = EventsName::MISS_FRUIT;
    miss.data.Miss_fruits = {2};
    EXPECT_EQ(wire::Write(miss), R"({"data":{"Miss_fruits":[2]},"EVENT":"MISS_FRUIT"})");

    HeartBeatReq beat;
    beat.EVENT = EventsName::HEART_BEATS;
    // The heart beat has no content of its own; its payload repeats the event name under a key of
    // the same spelling.
    beat.data.HEART_BEATS = EventsName::HEART_BEATS;
    EXPECT_EQ(wire::Write(beat), R"({"data":{"HEART_BEATS":"HEART_BEATS"},"EVENT":"HEART_BEATS"})");

    LeaveTableDataReq leave;
    leave.EVENT = EventsName::LEAVE_TABLE_RESPONSE;
    // Seat 0 is a real seat and must appear in the text, not be left out as a default.
    leave.data = {"u1", "t1", 0};
    EXPECT_EQ(wire::Write(leave),
              R"({"EVENT":"LEAVE_TABLE_RESPONSE","data":{"userId":"u1","tableId":"t1","seatIndex":0}})");
}

// Several fields stay unset, among them `isUseBot`, `totalRound` and `tableId`. The expected text
// still has them in their places as false, 0 and "".
TEST(KalvexRequestText, SignUpWritesEveryFieldInOrder) {
    SignupRequest request;
    request.EVENT = EventsName::SIGNUP;
    SignupRequestData& data = request.data;
    data.userId = "u1";
    data.lobbyId = "lobby";
    data.gameId = "game";
    // The general format drops an empty fraction, so 10.0 becomes "10", while 12.9715987 below
    // keeps all its digits.
    data.entryFee = wire::GeneralNumber(10.0);
    data.accessToken = "tok";
    data.minPlayer = 2;
    data.noOfPlayer = 2;
    data.maximumSeat = 2;
    data.winningAmount = 18.5;
    data.moneyMode = "RealMoney";
    data.userName = "Asha";
    data.profilePic = "http://avatar";
    data.latitude = wire::GeneralNumber(12.9715987);
    data.longitude = wire::GeneralNumber(77.594566);
    EXPECT_EQ(wire::Write(request),
              R"({"EVENT":"SIGNUP","data":{"userId":"u1","lobbyId":"lobby","gameId":"game","entryFee":"10",)"
              R"("accessToken":"tok","minPlayer":2,"noOfPlayer":2,"maximumSeat":2,"winningAmount":18.5,)"
              R"("isUseBot":false,"moneyMode":"RealMoney","totalRound":0,"userName":"Asha",)"
              R"("profilePic":"http://avatar","isFTUE":false,"latitude":"12.9715987","longitude":"77.594566",)"
              R"("projectType":"","gameModeId":"","isPrivateTable":false,"privateTableCode":"",)"
              R"("isPrivateTableRematch":false,"isHost":false,"tableId":""}})");
}

// Compares with literal texts, so that a changed value is caught even where the code uses the
// constant on both ends.
TEST(KalvexEventsName, TransportNamesAndMembersThatEqualTheirValues) {
    EXPECT_EQ(EventsName::Request, "req");
    EXPECT_EQ(EventsName::Response, "res");
    EXPECT_EQ(EventsName::RANDOM_FRUITS_SINGLE, "RANDOM_FRUITS_SINGLE");
    EXPECT_EQ(EventsName::SHOW_POPUP_SOCKET_EVENT, "SHOW_POPUP_SOCKET_EVENT");
    EXPECT_EQ(EventsName::LEAVE_TABLE_RESPONSE, "LEAVE_TABLE_RESPONSE");
    EXPECT_EQ(EventsName::SAVE_USER_POPUP, "SAVE_USER_POPUP");
}

// The index in the array is the number of the enum value, so both the names and their order are
// fixed: "ROUND_STARTED" must stay 2.
TEST(KalvexGameState, NamesAndValues) {
    const std::array<std::string_view, 6> names = {
        "NONE", "ROUND_TIMER_STARTED", "ROUND_STARTED", "WAITING_FOR_PLAYERS", "GAME_FINISHED", "WINNER"};
    for (std::size_t value = 0; value < names.size(); ++value) {
        EXPECT_EQ(GameStateName(static_cast<GameState>(value)), names[value]);
        EXPECT_EQ(GameStateFromName(names[value]), static_cast<GameState>(value));
    }
    // Names are matched by case, and an unknown one gives no state instead of falling back to
    // NONE.
    EXPECT_EQ(GameStateFromName("round_started"), std::nullopt);
    // 6 is one past the last state, which ends at 5, and gives an empty name.
    EXPECT_EQ(GameStateName(static_cast<GameState>(6)), "");
}

// `score.EVENT` is left empty here; Wrap fills it from its first argument.
TEST(KalvexMessageEnvelope, WrapKeepsADeclaredEventInPlaceAndAddsAMissingOne) {
    OpponentScoreResMain score;
    score.data.opponent_Score = 40;
    EXPECT_EQ(MessageEnvelope::Wrap(EventsName::OPPONENT_SCORE, score),
              R"({"EVENT":"OPPONENT_SCORE","data":{"opponent_Score":40}})");

    // This record declares `EVENT` after `data`, and the filled-in name keeps that place.
    CutFruitRequest cut;
    cut.data.Cut_Fruits = {1};
    EXPECT_EQ(MessageEnvelope::Wrap(EventsName::CUT_FRUIT, cut), R"({"data":{"Cut_Fruits":[1]},"EVENT":"CUT_FRUIT"})");

    // Has `eventName` but no `EVENT`, so Wrap adds `EVENT` in front and leaves `eventName`
    // untouched.
    LeaveTableResponse left;
    left.eventName = EventsName::LEAVE_TABLE_RESPONSE;
    left.data.userId = "u2";
    const std::string text = MessageEnvelope::Wrap(EventsName::LEAVE_TABLE_RESPONSE, left);
    EXPECT_EQ(text, R"({"EVENT":"LEAVE_TABLE_RESPONSE","eventName":"LEAVE_TABLE_RESPONSE",)"
                    R"("data":{"userId":"u2","tableId":"","status":"","seatindex":0}})");
    // The added key is what lets Open find the name, since it refuses a text without `EVENT`.
    const auto opened = MessageEnvelope::Open(text);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->EVENT(), EventsName::LEAVE_TABLE_RESPONSE);
}

}  // namespace
}  // namespace Kalvex
