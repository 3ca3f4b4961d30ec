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

// The push has two nested `data` objects. Open removes the outer one, and UserTimeStart reads the
// inner one as its own `data`. The unknown key `serverOnly` and the outer `metrics` do not disturb
// the read.
TEST(LudoPushEnvelope, RoutesByTheInnerEventName) {
    const auto push = PushEnvelope::Open(kTurnStartPush);
    ASSERT_TRUE(push.has_value()) << push.error().Message();
    EXPECT_EQ(push->En(), "USER_TURN_START");
    EXPECT_EQ(push->Event(), LudoNumberEventList::USER_TURN_START);

    const auto turn = push->Read<UserTimeStart>();
    ASSERT_TRUE(turn.has_value()) << turn.error().Message();
    EXPECT_EQ(turn->data.startTurnSeatIndex, 1);
    EXPECT_EQ(turn->data.diceValue, 4);
    EXPECT_TRUE(turn->data.isExtraTurn);
    EXPECT_EQ(turn->data.movesLeft, 20);
    ASSERT_EQ(turn->data.tokenPosition.size(), 2u);
    EXPECT_EQ(turn->data.tokenPosition[1].tokenDetails, (std::vector<std::int32_t>{12, 0, 0, 1}));
    EXPECT_EQ(turn->data.userTurnCount, 5);
}

// Open needs only some text under `en`. The catalogue is consulted later, by Event(), so a
// receiver has to handle an empty result there even after a successful Open.
TEST(LudoPushEnvelope, NameOutsideTheCatalogueOpensButHasNoEvent) {
    const auto push = PushEnvelope::Open(R"({"data":{"en":"SOMETHING_NEW"}})");
    ASSERT_TRUE(push.has_value());
    EXPECT_EQ(push->En(), "SOMETHING_NEW");
    EXPECT_EQ(push->Event(), std::nullopt);
}

// Holds no state; the malformed texts come from the instantiation below.
class LudoPushEnvelopeRefuses : public ::testing::TestWithParam<const char*> {};

TEST_P(LudoPushEnvelopeRefuses, MalformedPush) {
    EXPECT_FALSE(PushEnvelope::Open(GetParam()).has_value()) << GetParam();
}

// Each message gives the path to the bad value, then what was expected and what was found. A
// quoted "{}" counts as a string and is not parsed a second time. A missing `data` key has no path
// yet, so it is reported at the top level.
TEST(LudoPushEnvelope, RefusalSaysWhatWasWrong) {
    EXPECT_EQ(PushEnvelope::Open(R"({"data":"{}"})").error().Message(), "data: expected object, found string");
    EXPECT_EQ(PushEnvelope::Open(R"({"data":{"en":21}})").error().Message(), "data.en: expected string, found number");
    EXPECT_EQ(PushEnvelope::Open(R"({"en":"EMOJI"})").error().Message(),
              "top level: expected a \"data\" key, found none");
}

// Covers text that is not JSON, a top level that is not an object, a missing or quoted `data`, and
// an `en` that is missing or not text. The last case shows that keys match by exact case: `Data`
// is not `data`.
INSTANTIATE_TEST_SUITE_P(Malformed, LudoPushEnvelopeRefuses,
                         ::testing::Values("", "not json", "[1]", R"("text")", R"({"en":"EMOJI"})",
                                           R"({"data":"{\"en\":\"EMOJI\"}"})", R"({"data":{"Data":{}}})",
                                           R"({"data":{"en":21}})", R"({"Data":{"en":"EMOJI"}})"));

// An absent optional is not an error, and the fields beside it are still read. The `srpt` stamp is
// far above the 32-bit maximum of 2147483647, so it also proves that this metrics record holds 64
// bits.
TEST(LudoAnswer, SignUpAnswerWithoutDataReadsWithDataAbsent) {
    const auto answer =
        wire::Read<SignUpResponce>(R"({"metrics":{"srpt":1766448000123},"userId":"u1","tableId":"t9"})");
    ASSERT_TRUE(answer.has_value()) << answer.error().Message();
    EXPECT_FALSE(answer->data.has_value());
    EXPECT_EQ(answer->metrics.srpt, 1766448000123);
    EXPECT_EQ(answer->userId, "u1");
    EXPECT_EQ(answer->tableId, "t9");
}

// Once `data` is present, each key missing inside it keeps the field's initial value. Comparing
// with a default UserTurnDetails checks a whole nested record at once.
TEST(LudoAnswer, SignUpAnswerWithDataKeepsMissingFieldsAtZero) {
    const auto answer = wire::Read<SignUpResponce>(R"({"data":{"roomName":"r1","playerMoves":[3,5]}})");
    ASSERT_TRUE(answer.has_value());
    ASSERT_TRUE(answer->data.has_value());
    EXPECT_EQ(answer->data->roomName, "r1");
    EXPECT_EQ(answer->data->playerMoves, (std::vector<std::int32_t>{3, 5}));
    EXPECT_FALSE(answer->data->isAbleToReconnect);
    EXPECT_EQ(answer->data->userTurnDetails, SignUpResponceClass::UserTurnDetails{});
    EXPECT_TRUE(answer->data->playerInfo.empty());
    EXPECT_EQ(answer->userId, "");
}

// EmojiResponse declares its field as `Data`, so a lower-case key is skipped as unknown and the
// read still succeeds. Success alone therefore does not mean that there is an emoji to show.
TEST(LudoPush, EmojiWithLowerCaseDataLeavesDataAbsent) {
    using EmojiResponse = LudoNumberEmojiDataClass::EmojiResponse;
    const auto lower = PushEnvelope::Open(R"({"data":{"en":"EMOJI","data":{"userId":"u1","emoji":3}}})");
    ASSERT_TRUE(lower.has_value());
    const auto ignored = lower->Read<EmojiResponse>();
    ASSERT_TRUE(ignored.has_value());
    EXPECT_FALSE(ignored->Data.has_value());

    const auto upper = PushEnvelope::Open(R"({"data":{"en":"EMOJI","Data":{"userId":"u1","emoji":3}}})");
    ASSERT_TRUE(upper.has_value());
    const auto shown = upper->Read<EmojiResponse>();
    ASSERT_TRUE(shown.has_value());
    ASSERT_TRUE(shown->Data.has_value());
    EXPECT_EQ(shown->Data->emoji, 3);
}

// Open does not check the types of the message's fields, so the bad score passes it and fails only
// in Read. The path starts at the record, not at the push: its `data` is TokenMove's own field,
// and `[0]` is the position in the list.
TEST(LudoPush, WrongTypeIsAFailureNamingTheField) {
    const auto push =
        PushEnvelope::Open(R"({"data":{"en":"MOVE_TOKEN","data":{"updatedScore":[{"seatIndex":0,"score":"12"}]}}})");
    ASSERT_TRUE(push.has_value());
    const auto move = push->Read<TokenMove>();
    ASSERT_FALSE(move.has_value());
    EXPECT_EQ(move.error().Message(), "data.updatedScore[0].score: expected 32-bit integer, found string");
}

// A number too large for its field fails the read instead of being cut down to 32 bits.
TEST(LudoPush, SixtyFourBitFieldsHoldMillisecondStamps) {
    const auto extra = wire::Read<ExtraTime>(R"({"data":{"resumeTimeStamp":1766448000123,"remainingTimer":5}})");
    ASSERT_TRUE(extra.has_value());
    EXPECT_EQ(extra->data.resumeTimeStamp, 1766448000123);
    // The same stamp does not fit a 32-bit field.
    EXPECT_FALSE(wire::Read<ExtraTime>(R"({"data":{"remainingTimer":1766448000123}})").has_value());
}

}  // namespace
}  // namespace LudoClassic
