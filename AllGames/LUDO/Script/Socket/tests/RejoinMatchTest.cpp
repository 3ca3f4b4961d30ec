// Whole matches of the built scene, played by its autoplay against the
// reference server on loopback, with the connection cut again and again: the
// socket closed under the client, or the app sent to the background and
// brought back. After every rejoin the board must be the server's table (each
// token on the server's box, the scores, the turn seat and its running ring),
// and the match must still play to its result.
//
// The server runs on a virtual clock that the test moves with the scene's own
// frames, so both sides keep one time. From the moment the rebuilt
// connection is confirmed until the rejoined board has been compared, the
// server's clock stands still: no bot moves in between, so the table the
// client is compared with is the table the server answered with.
#include <gtest/gtest.h>

#include "RejoinMatchHarness.h"

namespace LudoClassic::testing {
namespace {

using ludo_server::TableState;
// Long enough for any match of these timings; a stuck match fails instead of hanging.
constexpr double kMatchBound = 1500.0;

class RejoinMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(RejoinMatchTest, CutInEveryStateTheBoardIsTheServersAndTheMatchEnds) {
    RejoinMatch match(GetParam());
    ASSERT_NE(match.parts.managers->FindChild("Autoplay"), nullptr) << "the local seat plays by itself";
    ASSERT_TRUE(
        match.runtime.RunUntil([&] { return match.ServerTable() != nullptr && !match.ack->tableId.empty(); }, 20.0));

    // Waiting for players: the bots take the empty seats 8 s after the first sign-up.
    ASSERT_EQ(match.ServerState(), TableState::WaitingForPlayers);
    EXPECT_EQ(match.CutAndRejoin(), "") << "waiting for players";
    ASSERT_TRUE(match.runtime.RunUntil([&] { return match.ServerState() == TableState::GameTimerStarted; }, 20.0));
    EXPECT_EQ(match.CutAndRejoin(), "") << "start countdown";
    EXPECT_TRUE(match.parts.ludoNumberUiManager->timerCountScreen->ActiveSelf());

    // Playing: a cut now and then, on whoever's turn it is.
    ASSERT_TRUE(match.runtime.RunUntil([&] { return match.ServerState() == TableState::Playing; }, 20.0));
    int playingCuts = 0;
    while (match.ServerState() == TableState::Playing && playingCuts < 6) {
        match.runtime.Run(7.0);
        if (match.ServerState() != TableState::Playing)
            break;
        EXPECT_EQ(match.CutAndRejoin(), "") << "playing, cut " << playingCuts;
        ++playingCuts;
    }
    EXPECT_GT(playingCuts, 0);
    ASSERT_TRUE(match.runtime.RunUntil([&] { return match.ServerState() == TableState::WinnerDeclared; }, kMatchBound))
        << "the match never ended";
    // A tie is shown first; the result follows it.
    EXPECT_TRUE(
        match.runtime.RunUntil([&] { return !match.receiver->battleFinish.data.payload.players.empty(); }, 15.0))
        << "the result reached the client";

    // The result is declared: a cut still gets the table back, as it ended.
    EXPECT_EQ(match.CutAndRejoin(), "") << "winner declared";
    EXPECT_EQ(match.ack->tableState, "WINNER_DECLARED");
}

// Fifty cuts and more in one match, the two kinds in turn: every rejoined
// board is the server's, and the match still ends with its result on a board
// that is the server's to the last token.
TEST(RejoinSoakTest, FiftyCutsInOneMatchLoseNothing) {
    constexpr int kCuts = 50;
    constexpr double kPlayBetweenCuts = 1.0;
    RejoinMatch match({"NUMBER", Cut::SocketClosed, 4});
    ASSERT_TRUE(match.runtime.RunUntil([&] { return match.ServerState() == TableState::Playing; }, 40.0));
    int cuts = 0;
    while (cuts < kCuts && match.ServerState() == TableState::Playing) {
        const Cut kind = cuts % 2 == 0 ? Cut::SocketClosed : Cut::Pause;
        EXPECT_EQ(match.CutAndRejoin(kind), "") << "cut " << cuts;
        ++cuts;
        match.runtime.Run(kPlayBetweenCuts);
    }
    EXPECT_GE(cuts, kCuts) << "the match ended before fifty cuts";
    ASSERT_TRUE(match.runtime.RunUntil([&] { return match.ServerState() == TableState::WinnerDeclared; }, kMatchBound));
    EXPECT_TRUE(
        match.runtime.RunUntil([&] { return !match.receiver->battleFinish.data.payload.players.empty(); }, 15.0))
        << "the result reached the client";
    match.runtime.Run(1.0);
    EXPECT_EQ(match.Differences(/*justRejoined=*/false), "") << "the final board";
}

INSTANTIATE_TEST_SUITE_P(Variants, RejoinMatchTest,
                         ::testing::Values(MatchCase{"NUMBER", Cut::SocketClosed, 4},
                                           MatchCase{"NUMBER", Cut::Pause, 4}, MatchCase{"DICE", Cut::SocketClosed, 4},
                                           MatchCase{"DICE", Cut::Pause, 4}, MatchCase{"CLASSIC", Cut::SocketClosed, 2},
                                           MatchCase{"CLASSIC", Cut::Pause, 2}),
                         [](const auto& info) { return CaseName(info.param); });

}  // namespace
}  // namespace LudoClassic::testing
