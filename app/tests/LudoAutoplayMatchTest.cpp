// Whole Ludo matches of the real executable with --autoplay against the
// reference server's bots at an accelerated server time scale: the module
// plays its seat through its own taps, the match reaches BATTLE_FINISH, the
// board it showed after every move is the server's, and it leaves the result
// board with its result line and exit status 0. Then a private table of two
// module instances: the host's sign-up gets the code, the second joins with it;
// and the same two pressing the result board's rematch, seated together again
// for a second match.
// And a tester's run that starts on the dashboard.

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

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

int Count(const std::string& text, const std::regex& pattern) {
    return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), {}));
}

// The lines of `text` that match `pattern`, each with the lines just before it.
std::string LinesAround(const std::string& text, const std::regex& pattern) {
    constexpr std::size_t kBefore = 12;
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::string found;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!std::regex_search(lines[i], pattern))
            continue;
        for (std::size_t j = i >= kBefore ? i - kBefore : 0; j <= i; ++j)
            found += lines[j] + "\n";
        found += "--\n";
    }
    return found;
}

// The module of `user` played the match to its end and left the result board.
void ExpectPlayedToTheEnd(const Finished& run, const std::string& user) {
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("LudoAutoPlayer || The match is over"), std::string::npos) << "no BATTLE_FINISH";
    EXPECT_NE(run.output.find(kResultLine), std::string::npos) << "no result line\n" << run.output;
    EXPECT_EQ(run.output.find("exit time reached"), std::string::npos) << "left by the bound, not the exit";
    // It played through its taps, and the server refused none of them.
    EXPECT_GT(Count(run.output, std::regex(R"(LudoAutoPlayer \|\| Taps token)")), 0) << user;
    const std::regex refused("user " + user + ": (MOVE_TOKEN|DICE_ANIMATION_STARTED) refused");
    EXPECT_EQ(Count(run.output, refused), 0) << LinesAround(run.output, refused);
}

// Every board the module wrote is the server's after as many moves, and the
// last one is the board the match ended on, after its last move.
void ExpectTheServersBoard(const LudoMatchLog& server, const LudoMatchLog& module) {
    EXPECT_TRUE(server.faults.empty()) << server.faults.front();
    ASSERT_FALSE(module.witnessed.empty()) << "the board was never written";
    for (const auto& seen : module.witnessed) {
        const auto board = server.ServerBoard(seen.move);
        ASSERT_TRUE(board.has_value()) << "the module walked move " << seen.move << " of " << server.MoveCount();
        EXPECT_EQ(seen.board, *board) << "after move " << seen.move;
    }
    // The server ends the match at its own (accelerated) pace, often during
    // the last move's walk: that walk still ends on its box as the board clears.
    EXPECT_EQ(module.witnessed.back().move, server.MoveCount()) << "the last moves were never shown settled";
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

// A tester's run: the module opens on the dashboard, unconnected; the
// autoplay taps the mode of --game and play, and the module signs up in that
// mode's test lobby and plays its match to the end.
TEST(LudoAutoplayDashboard, TapsTheGamesModeAndPlaysItsTestLobbyToTheEnd) {
    constexpr int kExitAfterSeconds = 300;
    const Finished run = RunMgpGames("play --dashboard --game dice --time-scale 3 --autoplay --headless --exit-after " +
                                         std::to_string(kExitAfterSeconds),
                                     kExitAfterSeconds + kBoundMarginSeconds);
    const std::size_t mode = run.output.find("LudoDashboardAutoPlayer || Taps DiceBtn");
    const std::size_t play = run.output.find("LudoDashboardAutoPlayer || Taps PlayBtn");
    const std::size_t connects = run.output.find("SocketConnection || Connecting to");
    ASSERT_NE(mode, std::string::npos) << run.output;
    ASSERT_NE(play, std::string::npos) << run.output;
    EXPECT_LT(mode, play);
    EXPECT_LT(play, connects) << "nothing connects before the dashboard's play";
    EXPECT_TRUE(
        std::regex_search(run.output, std::regex(R"(opened \(DICE, 4 seats, lobby 64f0c0ffee00000000000012\))")))
        << "no table of the dice test lobby\n"
        << run.output;

    const LudoMatchLog log = LudoMatchLog::Read(run.output, kPlayer, false);
    ASSERT_FALSE(log.table.empty()) << "the module never sat down\n" << run.output;
    ASSERT_TRUE(log.result.has_value()) << "the match did not end\n" << run.output;
    ExpectPlayedToTheEnd(run, kPlayer);
    ExpectTheServersBoard(log, log);
}

// Two instances at a private DICE table, the host "alice" and her friend "bob".
struct PrivateTableRuns {
    std::string code;  // empty when the host's table never got one
    Finished alice;
    Finished bob;
};

PrivateTableRuns PlayAtAPrivateTable(const std::string& autoplayOptions, int exitAfterSeconds) {
    const std::string shared = " --game dice --players 2 --port " + std::to_string(FreePort()) +
                               " --secret private-table-secret --time-scale 3 --autoplay" + autoplayOptions +
                               " --headless --exit-after " + std::to_string(exitAfterSeconds);
    // The host starts first, so its process serves the table; the server
    // tells the code it gave the host's private table.
    RunningMgpGames host("play --user alice --private host" + shared, exitAfterSeconds + kBoundMarginSeconds);
    const auto code = host.WaitFor(std::regex(R"(private code (\d{6}))"), std::chrono::seconds(60));
    if (!code)
        return {{}, host.Join(), {}};
    Finished bob = RunMgpGames("play --user bob --private " + *code + shared, exitAfterSeconds + kBoundMarginSeconds);
    return {*code, host.Join(), std::move(bob)};
}

TEST(LudoAutoplayPrivateTable, TheHostsCodeSeatsTheSecondInstanceAndBothPlayToTheEnd) {
    const auto [code, alice, bob] = PlayAtAPrivateTable("", 240);
    ASSERT_FALSE(code.empty()) << alice.output;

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

// --- The rematch of a private table ------------------------------------------------------------------

constexpr const char* kRematchTap = "LudoAutoPlayer || Taps the result board's rematch";
// The keys of the platform's "SIGNUP", in the order they go out.
const std::vector<std::string> kSignUpKeys = {"data",           "acessToken",       "minPlayer",
                                              "maxPlayer",      "lobbyId",          "gameId",
                                              "userId",         "username",         "userProfile",
                                              "entryFee",       "winningAmount",    "isUseBot",
                                              "isFTUE",         "deviceId",         "gameType",
                                              "projectType",    "gameModeId",       "gameModeName",
                                              "isPrivateTable", "privateTableCode", "isPrivateTableRematch",
                                              "isHost"};

// What comes before the first `marker` in `text`, and from it on (all of it,
// and nothing, without one).
std::pair<std::string, std::string> SplitAt(const std::string& text, const std::string& marker) {
    const auto at = text.find(marker);
    if (at == std::string::npos)
        return {text, {}};
    return {text.substr(0, at), text.substr(at)};
}

// Every "SIGNUP" the module sent, as it logged it (the token redacted).
std::vector<std::string> SignUpsSent(const std::string& output) {
    std::vector<std::string> sent;
    const std::regex line(R"(SocketConnection \|\| Send SIGNUP (\{.*\}))");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator(); ++it)
        sent.push_back((*it)[1].str());
    return sent;
}

std::vector<std::string> KeysOf(const std::string& json) {
    std::vector<std::string> keys;
    const std::regex key(R"re("(\w+)":)re");
    for (auto it = std::sregex_iterator(json.begin(), json.end(), key); it != std::sregex_iterator(); ++it)
        keys.push_back((*it)[1].str());
    return keys;
}

// The ids of the tables the server opened under the private `code`, in order.
std::vector<std::string> TablesOfCode(const std::string& serverOutput, const std::string& code) {
    std::vector<std::string> tables;
    const std::regex opened(R"(table ([\w-]+): opened \([^)]*, private code )" + code + R"(\))");
    for (auto it = std::sregex_iterator(serverOutput.begin(), serverOutput.end(), opened); it != std::sregex_iterator();
         ++it)
        tables.push_back((*it)[1].str());
    return tables;
}

bool Logged(const std::string& output, const std::string& line) { return output.find(line) != std::string::npos; }

int Occurrences(const std::string& text, const std::string& literal) {
    int found = 0;
    for (auto at = text.find(literal); at != std::string::npos; at = text.find(literal, at + literal.size()))
        ++found;
    return found;
}

// One instance that played two matches at the private table and pressed the
// rematch between them: one sign-up a match, the second with the rematch flag,
// each with every field in its place; it played both through its taps; one
// rematch, then the exit of the second board, the result line and status 0.
void ExpectTwoMatchesWithARematch(const Finished& run, const std::string& user, const std::string& code, bool host) {
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Occurrences(run.output, "LudoAutoPlayer || The match is over"), 2) << user;
    EXPECT_EQ(Occurrences(run.output, kRematchTap), 1) << user;
    EXPECT_EQ(Occurrences(run.output, "LudoAutoPlayer || Taps the result board's exit"), 1) << user;
    EXPECT_EQ(Occurrences(run.output, kResultLine), 1) << "one result line, at the end\n" << run.output;
    EXPECT_EQ(run.output.find("exit time reached"), std::string::npos) << "left by the bound, not the exit";
    EXPECT_EQ(Count(run.output, std::regex("user " + user + ": (MOVE_TOKEN|DICE_ANIMATION_STARTED) refused")), 0);
    const auto [first, second] = SplitAt(run.output, kRematchTap);
    for (const std::string* match : {&first, &second})
        EXPECT_GT(Count(*match, std::regex(R"(LudoAutoPlayer \|\| Taps token)")), 0) << user << " played no token";

    const auto signUps = SignUpsSent(run.output);
    ASSERT_EQ(signUps.size(), 2u) << user << "\n" << run.output;
    for (std::size_t match = 0; match < signUps.size(); ++match) {
        const std::string& sent = signUps[match];
        EXPECT_EQ(KeysOf(sent), kSignUpKeys) << sent;
        const std::string expected = std::string(R"("isPrivateTable":true,"privateTableCode":")") + (host ? "" : code) +
                                     R"(","isPrivateTableRematch":)" + (match == 0 ? "false" : "true") +
                                     R"(,"isHost":)" + (host ? "true" : "false");
        EXPECT_NE(sent.find(expected), std::string::npos) << user << " sign-up " << match << ": " << sent;
    }
    EXPECT_TRUE(Logged(second, signUps[1])) << "the rematch sign-up went out after the rematch was pressed";
}

// Both instances, host and friend, press the rematch of their finished
// private table; the server opens the rematch under the same code, seats the
// two of them there again, and the second match plays to its end, each
// module showing the server's board after every move of both matches.
TEST(LudoAutoplayPrivateTable, BothPressTheRematchAndAreSeatedTogetherAgainForASecondMatch) {
    // Two whole matches on the real clock, each about 100 s at this time scale.
    const auto [code, alice, bob] = PlayAtAPrivateTable(" --rematches 1", 540);
    ASSERT_FALSE(code.empty()) << alice.output;

    // The server (in the host's process): the table, then its rematch under the same code.
    const auto tables = TablesOfCode(alice.output, code);
    ASSERT_EQ(tables.size(), 2u) << alice.output;
    EXPECT_TRUE(Logged(alice.output, "table " + tables[1] + ": rematch of table " + tables[0])) << alice.output;
    for (const auto& table : tables) {
        for (const char* user : {"alice", "bob"}) {
            EXPECT_TRUE(Logged(alice.output, "user " + std::string(user) + " signed up at table " + table))
                << user << " at " << table;
            EXPECT_TRUE(std::regex_search(alice.output,
                                          std::regex("table " + table + R"(: seat \d \()" + user + R"(\) sat down)")))
                << user << " was not seated at " << table;
        }
    }
    const LudoMatchLog firstMatch = LudoMatchLog::Read(alice.output, "alice", false);
    const LudoMatchLog secondMatch =
        LudoMatchLog::Read(SplitAt(alice.output, "table " + tables[0] + ": result:").second, "alice", false);
    ASSERT_EQ(firstMatch.table, tables[0]);
    ASSERT_EQ(secondMatch.table, tables[1]);
    for (const LudoMatchLog* match : {&firstMatch, &secondMatch}) {
        ASSERT_TRUE(match->result.has_value()) << match->table << " did not end\n" << alice.output;
        EXPECT_NE(match->result->find("(alice)"), std::string::npos) << *match->result;
        EXPECT_NE(match->result->find("(bob)"), std::string::npos) << *match->result;
    }

    ExpectTwoMatchesWithARematch(alice, "alice", code, true);
    ExpectTwoMatchesWithARematch(bob, "bob", code, false);
    for (const Finished* run : {&alice, &bob}) {
        const std::string user = run == &alice ? "alice" : "bob";
        SCOPED_TRACE(user);
        const auto [first, second] = SplitAt(run->output, kRematchTap);
        ExpectTheServersBoard(firstMatch, LudoMatchLog::Read(first, user, false));
        ExpectTheServersBoard(secondMatch, LudoMatchLog::Read(second, user, false));
    }
}

}  // namespace
