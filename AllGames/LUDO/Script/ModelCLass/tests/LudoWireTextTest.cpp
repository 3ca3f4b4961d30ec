// The exact texts the Ludo server expects to receive.

#include <gtest/gtest.h>

#include "ModelCLass/LudoWire.h"

namespace LudoClassic {
namespace {

// Default values are not left out: empty text is written as "" and an unset number as 0, so the
// key set stays the same whatever was filled in.
TEST(LudoRequestText, DiceAnimationIsTheUnfilledMetricsObjectAlone) {
    EXPECT_EQ(
        wire::Write(DiceAnimationSend{}),
        R"({"metrics":{"uuid":"","ctst":"","srct":"","srpt":"","crst":"","userId":"","apkVersion":0,"tableId":""}})");
}

// `flashMove` is never set here, yet its key is sent as false.
TEST(LudoRequestText, MoveTokenCarriesTheIndexAndNoFlashMove) {
    MoveToken request;
    request.data.tokenMove = 3;
    EXPECT_EQ(wire::Write(request), R"({"data":{"tokenMove":3,"flashMove":false}})");
}

// The fields not set below, such as `isFTUE` and `privateTableCode`, show up in the text with
// their initial values.
TEST(LudoRequestText, SignUpUnderTheHostSendsAmountsAsShortestDecimalText) {
    SignRequestSDk request;
    SignRequestDataSDK& data = request.data;
    data.acessToken = "tok";
    data.minPlayer = 2;
    data.maxPlayer = 4;
    data.lobbyId = "lobby";
    data.gameId = "game";
    data.userId = "u1";
    data.username = "Asha";
    data.userProfile = "http://avatar";
    // A whole amount loses its fraction part: 10.0 becomes "10", not "10.0". The quotes in the
    // expected text come from the field being a string.
    data.entryFee = wire::ShortestDecimal(10.0);
    data.winningAmount = wire::ShortestDecimal(18.5);
    data.isUseBot = true;
    data.deviceId = "device";
    data.gameType = "NUMBER";
    data.projectType = "mgp";
    data.gameModeId = "mode";
    data.gameModeName = "NUMBER";
    EXPECT_EQ(wire::Write(request),
              R"({"data":{"acessToken":"tok","minPlayer":2,"maxPlayer":4,"lobbyId":"lobby","gameId":"game",)"
              R"("userId":"u1","username":"Asha","userProfile":"http://avatar","entryFee":"10",)"
              R"("winningAmount":"18.5","isUseBot":true,"isFTUE":false,"deviceId":"device","gameType":"NUMBER",)"
              R"("projectType":"mgp","gameModeId":"mode","gameModeName":"NUMBER","isPrivateTable":false,)"
              R"("privateTableCode":"","isPrivateTableRematch":false,"isHost":false}})");
}

TEST(LudoRequestText, EveryMetricsRecordUsesTheMetricsKeysInOrder) {
    const std::array<std::string_view, 8> keys = {
        MetricsKeys::RAMDOM_USERID_KEY,
        MetricsKeys::CURRENT_TIMESTAMP_KEY,
        MetricsKeys::CURRENT_TIMESTAMP_CURRENT_TIMESTAMP_SERVER_KEY,
        MetricsKeys::CURRENT_TIMESTAMP_SERVER_REPLY_KEY,
        MetricsKeys::CURRENT_TIMESTAMP_CLIENT_ACKNOWLEDGEMENT_KEY,
        MetricsKeys::USER_ID_KEY,
        MetricsKeys::APK_VERSION_KEY,
        MetricsKeys::TABLE_ID_KEY,
    };
    // Pins the constants to literal texts first; otherwise a constant and a field renamed together
    // would still agree below.
    EXPECT_EQ(keys, (std::array<std::string_view, 8>{"uuid", "ctst", "srct", "srpt", "crst", "userId", "apkVersion",
                                                     "tableId"}));
    // These names come from each record's field list, so both spelling and order have to match the
    // constants.
    EXPECT_EQ(wire::fieldNames<Metrics>, keys);
    EXPECT_EQ(wire::fieldNames<MetricsLeave>, keys);
    EXPECT_EQ(wire::fieldNames<SignUpResponceClass::Metrics>, keys);
}

TEST(LudoEventList, NamesAndValuesFollowTheCatalogue) {
    // The position in this list is the member's number, from 0 for CONNECTION_SUCCESS to 21 for
    // EMOJI. A member inserted in the middle shifts the later ones and fails the loop.
    const std::array<std::string_view, 22> names = {
        "CONNECTION_SUCCESS",
        "MAIN_GAME_TIMER_START",
        "GAME_TIMER_START",
        "USER_TURN_START",
        "DICE_ANIMATION_STARTED",
        "MOVE_TOKEN",
        "LEAVE_TABLE",
        "USER_EXTRA_TIME_START",
        "EXTRA_TIMER_STOPPED",
        "ALERT_POPUP",
        "HEART_BEAT",
        "HEART_BEAT_CLIENT",
        "TURN_MISSED",
        "JOIN_TABLE",
        "FLASH_TURN",
        "SCORE_BREAKDOWN",
        "TIE_BREAKER",
        "BATTLE_FINISH",
        "SCORE_CHECK",
        "FRAUD_DATA",
        "SHOW_POPUP",
        "EMOJI",
    };
    for (std::size_t value = 0; value < names.size(); ++value) {
        const LudoNumberEventList event = kAllLudoNumberEvents[value];
        EXPECT_EQ(static_cast<std::size_t>(event), value);
        EXPECT_EQ(EventName(event), names[value]);
        EXPECT_EQ(EventFromName(names[value]), event);
    }
    // 22 is one past the last member and has to give an empty name. It also guards the list's
    // length: a member added at the end would get a name and fail here.
    EXPECT_EQ(EventName(static_cast<LudoNumberEventList>(22)), "");
    // Lookup is case-sensitive.
    EXPECT_EQ(EventFromName("user_turn_start"), std::nullopt);
    // The sign-up name is not in the catalogue; it has a constant of its own, kSignUpEventName.
    EXPECT_EQ(EventFromName("SIGNUP"), std::nullopt);
}

TEST(LudoPushText, WrapPutsTheEventNameFirstInsideData) {
    UserTimeStart turn;
    // Wrap writes only the outer `en`. This one lies a level deeper, inside the record's `data`,
    // so the caller fills it and it goes out unchanged.
    turn.data.en = "USER_TURN_START";
    turn.data.startTurnSeatIndex = 2;
    turn.data.tokenPosition = {{2, {0, 5, 0, 56}}};
    EXPECT_EQ(PushEnvelope::Wrap(LudoNumberEventList::USER_TURN_START, turn),
              R"({"data":{"en":"USER_TURN_START","data":{"en":"USER_TURN_START","startTurnSeatIndex":2,"diceValue":0,)"
              R"("isExtraTurn":false,"movesLeft":0,"tokenPosition":[{"seatIndex":2,"tokenDetails":[0,5,0,56]}],)"
              R"("userTurnCount":0}}})");

    // LeaveTableEvent has `en` at its top level, where it would repeat the key Wrap has already
    // written. The record's value is dropped, so "stale" does not reach the text.
    LeaveTableEvent left;
    left.en = "stale";
    left.data.playerSeatIndex = 1;
    EXPECT_EQ(PushEnvelope::Wrap(LudoNumberEventList::LEAVE_TABLE, left),
              R"({"data":{"en":"LEAVE_TABLE","data":{"playerSeatIndex":1,"userSelfLeave":false}}})");
}

// The text is the plain record, with no `data` and `en` wrapper added, so the server's Read gets
// back an equal record. The last check uses the overload that takes a name, which sign-up needs
// because it has no catalogue member.
TEST(LudoRequestEnvelope, NamesTheEventAndCarriesTheRecordText) {
    MoveToken move;
    move.data.tokenMove = 1;
    const RequestEnvelope request = RequestEnvelope::Of(LudoNumberEventList::MOVE_TOKEN, move);
    EXPECT_EQ(request.eventName, "MOVE_TOKEN");
    EXPECT_EQ(request.text, wire::Write(move));
    const auto back = request.Read<MoveToken>();
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, move);
    EXPECT_EQ(RequestEnvelope::Of(kSignUpEventName, SignRequestSDk{}).eventName, "SIGNUP");
}

}  // namespace
}  // namespace LudoClassic
