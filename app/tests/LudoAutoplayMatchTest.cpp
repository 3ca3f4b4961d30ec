// Whole Ludo matches of the real executable with --autoplay against the
// reference server's bots at an accelerated server time scale: the module
// plays its seat through its own taps, the match reaches BATTLE_FINISH, the
// board it showed after every move is the server's, and it leaves the result
// board with its result line and exit status 0. Then a private table of two
// module instances: the host's sign-up gets the code, the second joins with it.

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <regex>
#include <string>

#include "LudoMatchLog.h"
#include "MgpGamesProcess.h"

namespace {

using app::testing::Finished;
using app::testing::FreePort;
using app::testing::LudoMatchLog;
using app::testing::RunMgpGames;
using app::testing::RunningMgpGames;

constexpr const char* kPlayer = "local-player";
constexpr const char* kResultLine = "callBackFromHosvelToRN={'data':'game End.', 'score':'0'}";
// The process's own bound beyond the run's exit time.
constexpr int kBoundMarginSeconds = 30;
// Moves the board witness may count in one line, on average over a match.
constexpr int kMostMovesALine = 3;
// Moves at the end of a match whose walks BATTLE_FINISH may cut.
constexpr int kMovesCutByTheEnd = 2;

int Count(const std::string& text, const std::regex& pattern) {
    return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), {}));
}

// The module of `user` played the match to its end and left the result board.
void ExpectPlayedToTheEnd(const Finished& run, const std::string& user) {
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("LudoAutoPlayer || The match is over"), std::string::npos) << "no BATTLE_FINISH";
    EXPECT_NE(run.output.find(kResultLine), std::string::npos) << "no result line\n" << run.output;
    EXPECT_EQ(run.output.find("exit time reached"), std::string::npos) << "left by the bound, not the exit";
    // It played through its taps, and the server refused none of them.
    EXPECT_GT(Count(run.output, std::regex(R"(LudoAutoPlayer \|\| Taps token)")), 0) << user;
    EXPECT_EQ(Count(run.output, std::regex("user " + user + ": (MOVE_TOKEN|DICE_ANIMATION_STARTED) refused")), 0);
}

// Every board the module wrote is the server's after as many moves, and the
// last one is the board the match ended on.
void ExpectTheServersBoard(const LudoMatchLog& server, const LudoMatchLog& module) {
    EXPECT_TRUE(server.faults.empty()) << server.faults.front();
    ASSERT_FALSE(module.witnessed.empty()) << "the board was never written";
    for (const auto& seen : module.witnessed) {
        const auto board = server.ServerBoard(seen.move);
        ASSERT_TRUE(board.has_value()) << "the module walked move " << seen.move << " of " << server.MoveCount();
        EXPECT_EQ(seen.board, *board) << "after move " << seen.move;
    }
    // The server ends the match at its own (accelerated) pace; the last walks
    // may still be under way when BATTLE_FINISH clears the board.
    EXPECT_GE(module.witnessed.back().move, server.MoveCount() - kMovesCutByTheEnd)
        << "the last moves were never shown settled";
    // Moves walked at once share a line, whose board holds all their results;
    // on a slow machine more of them overlap, yet many get a line of their own.
    EXPECT_GE(kMostMovesALine * static_cast<std::int64_t>(module.witnessed.size()), server.MoveCount());
}

struct MatchCase {
    const char* game;
    int players;
    double timeScale;
    int exitAfterSeconds;  // the run's own bound: a match that has not ended by then fails
};

void PrintTo(const MatchCase& match, std::ostream* out) { *out << match.game; }

class LudoAutoplayMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(LudoAutoplayMatch, PlaysToTheEndShowingTheServersBoardAfterEveryMove) {
    const MatchCase& match = GetParam();
    const Finished run =
        RunMgpGames(std::string("play --game ") + match.game + " --players " + std::to_string(match.players) +
                        " --time-scale " + std::to_string(match.timeScale) + " --autoplay --headless --exit-after " +
                        std::to_string(match.exitAfterSeconds),
                    match.exitAfterSeconds + kBoundMarginSeconds);
    const LudoMatchLog log = LudoMatchLog::Read(run.output, kPlayer, std::string(match.game) == "classic");

    ASSERT_FALSE(log.table.empty()) << "the module never sat down\n" << run.output;
    ASSERT_TRUE(log.result.has_value()) << "the match did not end\n" << run.output;
    ExpectPlayedToTheEnd(run, kPlayer);
    EXPECT_GT(Count(run.output, std::regex(std::string(R"(seat \d \()") + kPlayer + R"(\) moved token)")), 0);
    ExpectTheServersBoard(log, log);
}

INSTANTIATE_TEST_SUITE_P(Variants, LudoAutoplayMatch,
                         ::testing::Values(MatchCase{"number", 4, 2.0, 300}, MatchCase{"dice", 4, 3.0, 300},
                                           MatchCase{"classic", 2, 5.0, 400}),
                         [](const auto& info) { return std::string(info.param.game); });

TEST(LudoAutoplayPrivateTable, TheHostsCodeSeatsTheSecondInstanceAndBothPlayToTheEnd) {
    constexpr int kExitAfterSeconds = 240;
    const std::string shared = " --game dice --players 2 --port " + std::to_string(FreePort()) +
                               " --secret private-table-secret --time-scale 3 --autoplay --headless --exit-after " +
                               std::to_string(kExitAfterSeconds);
    // The host starts first, so its process serves the table; the server
    // tells the code it gave the host's private table.
    RunningMgpGames host("play --user alice --private host" + shared, kExitAfterSeconds + kBoundMarginSeconds);
    const auto code = host.WaitFor(std::regex(R"(private code (\d{6}))"), std::chrono::seconds(60));
    ASSERT_TRUE(code.has_value()) << host.Join().output;
    const Finished bob =
        RunMgpGames("play --user bob --private " + *code + shared, kExitAfterSeconds + kBoundMarginSeconds);
    const Finished alice = host.Join();

    const LudoMatchLog server = LudoMatchLog::Read(alice.output, "alice", false);
    ASSERT_FALSE(server.table.empty()) << alice.output;
    ASSERT_TRUE(server.result.has_value()) << "the match did not end\n" << alice.output;
    EXPECT_NE(server.result->find("(alice)"), std::string::npos) << *server.result;
    EXPECT_NE(server.result->find("(bob)"), std::string::npos) << "bob sat at another table: " << *server.result;
    ExpectPlayedToTheEnd(alice, "alice");
    ExpectPlayedToTheEnd(bob, "bob");
    ExpectTheServersBoard(server, server);
    ExpectTheServersBoard(server, LudoMatchLog::Read(bob.output, "bob", false));
}

}  // namespace
