// Whole fruit matches of the real executable with --autoplay against the
// reference server on the real clock: solo, and two module instances at one
// table. The module plays through its own swipes; the match reaches its
// result; every score the module showed is one the server gave, in the
// server's order; and the server refused no cut and no miss, so nothing that
// was never thrown was ever reported.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "MgpGamesProcess.h"

namespace {

using app::testing::Finished;
using app::testing::RunMgpGames;

// A match lasts 90 s at most after its 3-s count-down; the run's own bound lies past it.
constexpr int kExitAfterSeconds = 110;

std::vector<std::string> Captures(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1].str());
    return found;
}

// The scores the server gave a player, cut by cut.
std::vector<std::string> ServerScores(const std::string& serverLog, const std::string& user) {
    return Captures(serverLog, std::regex(": " + user + R"( cut \d+ for \d+, score (\d+))"));
}

// What a module's header showed in a slot, change by change, after the opening 0.
std::vector<std::string> ShownScores(const std::string& moduleLog, int slot) {
    std::vector<std::string> shown = Captures(
        moduleLog, std::regex("KalvexAutoPlayer \\|\\| The score of slot " + std::to_string(slot) + R"( shows (\d+))"));
    while (!shown.empty() && shown.front() == "0")
        shown.erase(shown.begin());
    return shown;
}

int Count(const std::string& text, const std::string& what) {
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

void ExpectPlayedThrough(const Finished& module, const std::string& serverLog, const std::string& user) {
    EXPECT_EQ(module.status, 0) << module.output;
    EXPECT_GT(Count(module.output, "KalvexAutoPlayer || Swipes at the "), 0) << "it swiped";
    EXPECT_GT(Count(module.output, "BladeSpawn || cut report"), 0) << "and cut";
    const std::vector<std::string> server = ServerScores(serverLog, user);
    ASSERT_FALSE(server.empty()) << "the server scored no cut of " << user;
    EXPECT_EQ(ShownScores(module.output, 0), server) << "every score shown is the server's";
    // Nothing reported that the server had not thrown to this player.
    EXPECT_EQ(Count(serverLog, "refused cut"), 0) << serverLog;
    EXPECT_EQ(Count(serverLog, "refused miss"), 0) << serverLog;
}

std::uint16_t FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

TEST(KalvexAutoplayMatch, ASoloMatchPlaysToItsResultWithTheServersScores) {
    const Finished run =
        RunMgpGames("play --game kalvex --autoplay --headless --exit-after " + std::to_string(kExitAfterSeconds));
    // The module and its server share the run's output.
    ASSERT_NE(run.output.find("result WINNER, winner local-player"), std::string::npos) << run.output;
    ExpectPlayedThrough(run, run.output, "local-player");
    EXPECT_NE(run.output.find("local-player missed, 2 lives left"), std::string::npos) << "a life was lost";
    EXPECT_NE(run.output.find("SocketMaster || Disconnect (WINNER)"), std::string::npos) << "the module saw it";
}

TEST(KalvexAutoplayMatch, TwoInstancesPlayOneMatchToItsEnd) {
    const std::string shared = " --game kalvex --players 2 --port " + std::to_string(FreePort()) +
                               " --secret autoplay-duel-secret --autoplay --headless --exit-after " +
                               std::to_string(kExitAfterSeconds);
    Finished alice;
    Finished bob;
    std::thread first([&] { alice = RunMgpGames("play --user alice" + shared); });
    std::thread second([&] { bob = RunMgpGames("play --user bob" + shared); });
    first.join();
    second.join();

    const bool bobJoined = bob.output.find("Joining the server already on") != std::string::npos;
    const std::string& server = bobJoined ? alice.output : bob.output;
    std::smatch seated;
    ASSERT_TRUE(std::regex_search(server, seated, std::regex(R"(table (\w+): (alice|bob) took seat 0)"))) << server;
    const std::string table = seated[1].str();
    ASSERT_TRUE(std::regex_search(server, std::regex("table " + table + R"(: (alice|bob) took seat 1)")))
        << "the two instances met, no bot\n"
        << server;
    ASSERT_TRUE(std::regex_search(server, std::regex("table " + table + ": result (WINNER|TIE_GAME)"))) << server;
    ExpectPlayedThrough(alice, server, "alice");
    ExpectPlayedThrough(bob, server, "bob");
    // Each showed the other's scores as the server gave them.
    EXPECT_EQ(ShownScores(alice.output, 1), ServerScores(server, "bob"));
    EXPECT_EQ(ShownScores(bob.output, 1), ServerScores(server, "alice"));
}

}  // namespace
