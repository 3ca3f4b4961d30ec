// Reading what a fruit server sends, including what it gets wrong.

#include <gtest/gtest.h>

#include "Events/KalvexWire.h"

namespace Kalvex {
namespace {

// `data` stands before `EVENT` here and holds the unlisted key `extra`: neither the key order nor
// an unknown key may stop the name or the record from being read.
TEST(KalvexMessageEnvelope, ReadsTheNameThenTheRecordFromOneParse) {
    const auto message =
        MessageEnvelope::Open(R"({"data":{"Fruits":[3,8,1],"Spawn_point":[0,4,2],"extra":1},"EVENT":"RANDOM_FRUITS"})");
    ASSERT_TRUE(message.has_value()) << message.error().Message();
    EXPECT_EQ(message->EVENT(), EventsName::RANDOM_FRUITS);
    const auto batch = message->Read<FruitDetailDataMain>();
    ASSERT_TRUE(batch.has_value());
    EXPECT_EQ(batch->EVENT, "RANDOM_FRUITS");
    EXPECT_EQ(batch->data.Fruits, (std::vector<std::int32_t>{3, 8, 1}));
    EXPECT_EQ(batch->data.Spawn_point, (std::vector<std::int32_t>{0, 4, 2}));
}

class KalvexMessageEnvelopeRefuses : public ::testing::TestWithParam<const char*> {};

TEST_P(KalvexMessageEnvelopeRefuses, TextWithoutATextualEvent) {
    EXPECT_FALSE(MessageEnvelope::Open(GetParam()).has_value()) << GetParam();
}

// Each text fails in its own way: empty, cut short, an array, a bare number, no `EVENT` at all,
// the key in lower case, and `EVENT` as a number or null instead of text.
INSTANTIATE_TEST_SUITE_P(Malformed, KalvexMessageEnvelopeRefuses,
                         ::testing::Values("", "{", "[]", "42", R"({"data":{}})", R"({"event":"SIGNUP"})",
                                           R"({"EVENT":7})", R"({"EVENT":null})"));

TEST(KalvexRead, MissingKeysReadAsZeroValues) {
    const auto join =
        wire::Read<JointableResponseMain>(R"({"EVENT":"JOIN_TABLE","data":{"userJoinData":[{"userId":"u1"}]}})");
    ASSERT_TRUE(join.has_value());
    EXPECT_EQ(join->data.tableId, "");
    // Stops the test on a wrong size, since the next lines index the first entry.
    ASSERT_EQ(join->data.userJoinData.size(), 1u);
    EXPECT_EQ(join->data.userJoinData[0].userId, "u1");
    EXPECT_EQ(join->data.userJoinData[0].score, 0);
    EXPECT_FALSE(join->data.isPrivateTable);
    // A nested record whose key is absent equals a default-built one.
    EXPECT_EQ(join->data.privateTableInfo, PrivateTableInfo{});
}

// `seatindex` and `seatIndex` are two different keys: the field takes the 1 and the 2 is ignored.
// In the same way `opponent_score` doesn't reach `opponent_Score`, which stays 0 instead of
// becoming 9.
TEST(KalvexRead, OddKeysAreMatchedLetterForLetter) {
    const auto left = wire::Read<LeaveTableResponse>(R"({"data":{"seatindex":1,"seatIndex":2}})");
    ASSERT_TRUE(left.has_value());
    EXPECT_EQ(left->data.seatindex, 1);
    const auto opponent = wire::Read<OpponentScoreResMain>(R"({"data":{"opponent_score":9}})");
    ASSERT_TRUE(opponent.has_value());
    EXPECT_EQ(opponent->data.opponent_Score, 0);
}

TEST(KalvexRead, ComboTextIsKeptAsText) {
    for (const char* combo : {"No combo", "No combo Fruits", "3"}) {
        const auto removed = wire::Read<RemoveFruitMain>(
            std::string(R"({"EVENT":"REMOVE_FRUITS","data":{"score":12,"combo":")") + combo + "\"}}");
        ASSERT_TRUE(removed.has_value());
        EXPECT_EQ(removed->data.combo, combo);
    }
    // A bare 3 is not turned into "3": a number where text is declared fails the whole read.
    EXPECT_FALSE(wire::Read<RemoveFruitMain>(R"({"data":{"combo":3}})").has_value());
}

TEST(KalvexRead, WrongTypeIsAFailureNamingTheField) {
    const auto rejoin = wire::Read<RejoinMain>(
        R"({"EVENT":"USER_GAME_REJOINED","data":{"rejoinData":{"playersDetail":[{"profile":{"userId":1}}]}}})");
    ASSERT_FALSE(rejoin.has_value());
    // The path runs from the outermost key inwards, with the list index in brackets, so the faulty
    // entry can be found among several.
    EXPECT_EQ(rejoin.error().Message(),
              "data.rejoinData.playersDetail[0].profile.userId: expected string, found number");
}

}  // namespace
}  // namespace Kalvex
