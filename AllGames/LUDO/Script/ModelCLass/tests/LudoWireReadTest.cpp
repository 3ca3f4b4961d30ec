// Reading what a Ludo server sends, including what it gets wrong.

#include <gtest/gtest.h>

#include "ModelCLass/LudoWire.h"

namespace LudoClassic {
namespace {

// The text a "JOIN_TABLE" Socket.IO event could carry while its inner name
// says otherwise: the envelope routes by the inner name only.
constexpr const char* kTurnStartPush =
    R"({"data":{"en":"USER_TURN_START","data":{"en":"USER_TURN_START","startTurnSeatIndex":1,"diceValue":4,)"
    R"("isExtraTurn":true,"movesLeft":20,"tokenPosition":[{"seatIndex":0,"tokenDetails":[0,0,3,0]},)"
    R"({"seatIndex":1,"tokenDetails":[12,0,0,1]}],"userTurnCount":5,"serverOnly":"x"}},"metrics":{}})";

TEST(LudoPushEnvelope, RoutesByTheInnerEventName) {
    const auto push = PushEnvelope::open(kTurnStartPush);
    ASSERT_TRUE(push.ok()) << push.error().message();
    EXPECT_EQ(push->en(), "USER_TURN_START");
    EXPECT_EQ(push->event(), LudoNumberEventList::USER_TURN_START);

    const auto turn = push->read<UserTimeStart>();
    ASSERT_TRUE(turn.ok()) << turn.error().message();
    EXPECT_EQ(turn->data.startTurnSeatIndex, 1);
    EXPECT_EQ(turn->data.diceValue, 4);
    EXPECT_TRUE(turn->data.isExtraTurn);
    EXPECT_EQ(turn->data.movesLeft, 20);
    ASSERT_EQ(turn->data.tokenPosition.size(), 2u);
    EXPECT_EQ(turn->data.tokenPosition[1].tokenDetails, (std::vector<std::int32_t>{12, 0, 0, 1}));
    EXPECT_EQ(turn->data.userTurnCount, 5);
}

TEST(LudoPushEnvelope, NameOutsideTheCatalogueOpensButHasNoEvent) {
    const auto push = PushEnvelope::open(R"({"data":{"en":"SOMETHING_NEW"}})");
    ASSERT_TRUE(push.ok());
    EXPECT_EQ(push->en(), "SOMETHING_NEW");
    EXPECT_EQ(push->event(), std::nullopt);
}

class LudoPushEnvelopeRefuses : public ::testing::TestWithParam<const char*> {};

TEST_P(LudoPushEnvelopeRefuses, MalformedPush) { EXPECT_FALSE(PushEnvelope::open(GetParam()).ok()) << GetParam(); }

TEST(LudoPushEnvelope, RefusalSaysWhatWasWrong) {
    EXPECT_EQ(PushEnvelope::open(R"({"data":"{}"})").error().message(), "data: expected object, found string");
    EXPECT_EQ(PushEnvelope::open(R"({"data":{"en":21}})").error().message(), "data.en: expected string, found number");
    EXPECT_EQ(PushEnvelope::open(R"({"en":"EMOJI"})").error().message(),
              "top level: expected a \"data\" key, found none");
}

INSTANTIATE_TEST_SUITE_P(Malformed, LudoPushEnvelopeRefuses,
                         ::testing::Values("", "not json", "[1]", R"("text")", R"({"en":"EMOJI"})",
                                           R"({"data":"{\"en\":\"EMOJI\"}"})", R"({"data":{"Data":{}}})",
                                           R"({"data":{"en":21}})", R"({"Data":{"en":"EMOJI"}})"));

TEST(LudoAnswer, SignUpAnswerWithoutDataReadsWithDataAbsent) {
    const auto answer =
        wire::read<SignUpResponce>(R"({"metrics":{"srpt":1766448000123},"userId":"u1","tableId":"t9"})");
    ASSERT_TRUE(answer.ok()) << answer.error().message();
    EXPECT_FALSE(answer->data.has_value());
    EXPECT_EQ(answer->metrics.srpt, 1766448000123);
    EXPECT_EQ(answer->userId, "u1");
    EXPECT_EQ(answer->tableId, "t9");
}

TEST(LudoAnswer, SignUpAnswerWithDataKeepsMissingFieldsAtZero) {
    const auto answer = wire::read<SignUpResponce>(R"({"data":{"roomName":"r1","playerMoves":[3,5]}})");
    ASSERT_TRUE(answer.ok());
    ASSERT_TRUE(answer->data.has_value());
    EXPECT_EQ(answer->data->roomName, "r1");
    EXPECT_EQ(answer->data->playerMoves, (std::vector<std::int32_t>{3, 5}));
    EXPECT_FALSE(answer->data->isAbleToReconnect);
    EXPECT_EQ(answer->data->userTurnDetails, SignUpResponceClass::UserTurnDetails{});
    EXPECT_TRUE(answer->data->playerInfo.empty());
    EXPECT_EQ(answer->userId, "");
}

TEST(LudoPush, EmojiWithLowerCaseDataLeavesDataAbsent) {
    using EmojiResponse = LudoNumberEmojiDataClass::EmojiResponse;
    const auto lower = PushEnvelope::open(R"({"data":{"en":"EMOJI","data":{"userId":"u1","emoji":3}}})");
    ASSERT_TRUE(lower.ok());
    const auto ignored = lower->read<EmojiResponse>();
    ASSERT_TRUE(ignored.ok());
    EXPECT_FALSE(ignored->Data.has_value());

    const auto upper = PushEnvelope::open(R"({"data":{"en":"EMOJI","Data":{"userId":"u1","emoji":3}}})");
    ASSERT_TRUE(upper.ok());
    const auto shown = upper->read<EmojiResponse>();
    ASSERT_TRUE(shown.ok());
    ASSERT_TRUE(shown->Data.has_value());
    EXPECT_EQ(shown->Data->emoji, 3);
}

TEST(LudoPush, WrongTypeIsAFailureNamingTheField) {
    const auto push =
        PushEnvelope::open(R"({"data":{"en":"MOVE_TOKEN","data":{"updatedScore":[{"seatIndex":0,"score":"12"}]}}})");
    ASSERT_TRUE(push.ok());
    const auto move = push->read<TokenMove>();
    ASSERT_FALSE(move.ok());
    EXPECT_EQ(move.error().message(), "data.updatedScore[0].score: expected 32-bit integer, found string");
}

TEST(LudoPush, SixtyFourBitFieldsHoldMillisecondStamps) {
    const auto extra = wire::read<ExtraTime>(R"({"data":{"resumeTimeStamp":1766448000123,"remainingTimer":5}})");
    ASSERT_TRUE(extra.ok());
    EXPECT_EQ(extra->data.resumeTimeStamp, 1766448000123);
    // The same stamp does not fit a 32-bit field.
    EXPECT_FALSE(wire::read<ExtraTime>(R"({"data":{"remainingTimer":1766448000123}})").ok());
}

}  // namespace
}  // namespace LudoClassic
