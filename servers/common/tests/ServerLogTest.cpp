/*
 * Covers what keeps the log readable when peers send huge or endless input. PeerText shortens one
 * text, ServerLog stamps and bounds a whole line before handing it to the sink, and LogThrottle
 * limits how many lines a key may write in a time window. The sink is replaced by one that
 * collects lines, and the throttle reads its time from a variable of the test.
 */
#include "servers/ServerLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "servers/LogThrottle.h"
#include "servers/PeerText.h"

namespace servers {
namespace {

using namespace std::chrono_literals;
using ::testing::MatchesRegex;

// The bound applies to the kept text, not to the note added after it, and the note gives the
// original length in bytes. Text of exactly the bound stays whole. In the row with "é" the eighth
// byte is the first half of that character, so 7 bytes are kept.
TEST(PeerText, ShortTextStaysWholeAndLongTextIsCutWithItsLengthNoted) {
    struct Case {
        std::string text;
        std::size_t bound;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"", 8, ""},
        {"alice", 8, "alice"},
        {"12345678", 8, "12345678"},
        {"123456789", 8, "12345678... (9 bytes)"},
        // "é" is two bytes: the cut backs off to the start of the character.
        {"1234567\xC3\xA9", 8, "1234567... (9 bytes)"},
        {std::string(900000, 'x'), kPeerTextBound, std::string(kPeerTextBound, 'x') + "... (900000 bytes)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PeerText(c.text, c.bound), c.expected) << c.text.substr(0, 20);
    }
}

class ServerLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ServerLog::SetSink([this](std::string_view line) { lines_.emplace_back(line); });
    }
    // The sink captures this fixture, so it must be taken out before the fixture is destroyed.
    void TearDown() override { ServerLog::SetSink({}); }
    std::vector<std::string> lines_;
};

TEST_F(ServerLogTest, EveryLineStartsWithItsUtcTimeToTheMillisecond) {
    ServerLog::Write("ludo", "table t1: seat 2 moved");
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_THAT(lines_[0],
                MatchesRegex(R"(20[0-9][0-9]-[01][0-9]-[0-3][0-9]T[0-2][0-9]:[0-5][0-9]:[0-6][0-9]\.[0-9][0-9][0-9]Z )"
                             R"(ludo \|\| table t1: seat 2 moved)"));
}

TEST_F(ServerLogTest, AHugePeerFieldIsLoggedShortAndCannotForgeALine) {
    const std::string field = "evil\nludo || forged" + std::string(900000, 'a');
    ServerLog::Write("ludo", "refused a SIGNUP of " + field);
    ASSERT_EQ(lines_.size(), 1u);
    const std::string& line = lines_[0];
    // The 64 bytes leave room for the time, the tag and the length note around the bounded
    // message.
    EXPECT_LE(line.size(), ServerLog::kMaxLineBytes + 64);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // The line break became a question mark, so the forged part stays inside the same line.
    EXPECT_NE(line.find("refused a SIGNUP of evil?ludo || forged"), std::string::npos) << line;
    // The 20 is the length of "refused a SIGNUP of ": the noted length is that of the whole
    // message, not of the field.
    EXPECT_NE(line.find("... (" + std::to_string(field.size() + 20) + " bytes)"), std::string::npos) << line;
}

TEST(LogThrottle, AFloodOfOneKeyIsHeldToItsShareAndTheCountIsSaidLater) {
    auto now = LogThrottle::Clock::time_point{};
    LogThrottle throttle(3, 1s, [&] { return now; });
    std::vector<std::string> written;
    const auto offer = [&](std::string_view key, std::string line) {
        if (auto passed = throttle.Pass(key, std::move(line))) {
            written.push_back(*passed);
        }
    };
    // Three of the 1000 lines pass and 997 are held.
    for (int i = 0; i < 1000; ++i) {
        offer("u1", "refused " + std::to_string(i));
    }
    offer("u2", "refused other");  // another key has a share of its own
    EXPECT_EQ(written, (std::vector<std::string>{"refused 0", "refused 1", "refused 2", "refused other"}));

    // One millisecond short of the window this line is held too, making 998. At 1 s a new window
    // opens and its first line carries that count; the next one has nothing left to report.
    now += 999ms;
    offer("u1", "still held");
    EXPECT_EQ(written.size(), 4u);
    now += 1ms;
    offer("u1", "refused again");
    ASSERT_EQ(written.size(), 5u);
    EXPECT_EQ(written.back(), "refused again (998 like lines held back)");
    offer("u1", "and again");
    EXPECT_EQ(written.back(), "and again");
}

TEST(LogThrottle, KeysWhoseWindowIsOverAreForgotten) {
    auto now = LogThrottle::Clock::time_point{};
    LogThrottle throttle(1, 1s, [&] { return now; });
    for (int round = 0; round < 5; ++round) {
        for (int key = 0; key < 1000; ++key) {
            EXPECT_TRUE(throttle.Pass("user" + std::to_string(round * 1000 + key), "line"));
        }
        now += 2s;
    }
    // 5000 different keys were offered in five rounds. The bound allows for the last round and one
    // finished round that has not been cleared yet.
    EXPECT_LE(throttle.TrackedKeys(), 2000u);
}

}  // namespace
}  // namespace servers
