// Runs the real executable, as a newcomer would, and reads what it logged.
#include <gtest/gtest.h>

#include "MgpGamesProcess.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using app::testing::Finished;
using app::testing::FreePort;
using app::testing::RunMgpGames;

bool IsPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<char, 8> head{};
    in.read(head.data(), head.size());
    return in && std::string(head.data(), head.size()) == "\x89PNG\r\n\x1a\n";
}

// The first number that follows `pattern`'s one group, or -1.
int Capture(const std::string& text, const std::regex& pattern) {
    std::smatch match;
    return std::regex_search(text, match, pattern) ? std::stoi(match[1].str()) : -1;
}

struct PlayCase {
    const char* game;
    const char* server;
    const char* scene;
};

void PrintTo(const PlayCase& played, std::ostream* out) { *out << played.game; }

class PlayCommand : public ::testing::TestWithParam<PlayCase> {};

TEST_P(PlayCommand, ServesTheModuleWithoutLeakingTheToken) {
    const auto& [game, server, scene] = GetParam();
    const auto png = std::filesystem::path(MGP_PLAY_OUTPUT_DIR) / (std::string("play-") + game + ".png");
    std::filesystem::remove(png);

    const Finished run =
        RunMgpGames(std::string("play --game ") + game + " --screenshot \"" + png.string() +
                    "\" --after 12");  // real seconds; the scene comes 3.5 s in on an idle machine, later on a busy one

    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(IsPng(png)) << png;
    const int served = Capture(run.output, std::regex(std::string(server) + R"( server ready on 127\.0\.0\.1:(\d+))"));
    const int configured = Capture(run.output, std::regex(R"(against http://127\.0\.0\.1:(\d+))"));
    EXPECT_GT(served, 0) << run.output;
    EXPECT_EQ(configured, served) << "the launch configuration names another server";
    EXPECT_NE(run.output.find(std::string("loaded scene ") + scene), std::string::npos) << run.output;
    // user id . expiry . HMAC-SHA256, each part base64url or decimal.
    const std::regex token(R"([A-Za-z0-9_-]+\.[0-9]{9,}\.[A-Za-z0-9_-]{40,})");
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_FALSE(std::regex_search(line, token)) << "a token reached the log: " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Games, PlayCommand,
                         ::testing::Values(PlayCase{"number", "ludo", "LudoNumberMode"},
                                           PlayCase{"kalvex", "kalvex", "Kalvex"}),
                         [](const auto& info) { return std::string(info.param.game); });

TEST(PlayCommandOptions, RefusesWhatMakesNoMatchBeforeStartingAServer) {
    for (const char* arguments : {"--game chess",
                                  "--players 5",
                                  "--players 1",
                                  "--game kalvex --players 3",
                                  "--game kalvex --private host",
                                  "--port 4100",
                                  "--language de",
                                  "--time-scale 0",
                                  "--after 5",
                                  "--result-file",
                                  "--screenshots shots",
                                  "--every 2",
                                  "--exit-after soon",
                                  "--headless --exit-after",
                                  "--private host --rematches 1",
                                  "--autoplay --rematches -1",
                                  "--autoplay --rematches lots",
                                  "--autoplay --rematches 101",
                                  "--game kalvex --autoplay --rematches 1",
                                  "--dashboard --game kalvex",
                                  "--dashboard --players 2",
                                  "--dashboard --private host",
                                  "--dashboard --first-time"}) {
        const Finished run = RunMgpGames(std::string("play ") + arguments);
        EXPECT_EQ(run.status, 2) << arguments << "\n" << run.output;
        EXPECT_EQ(run.output.find("server ready"), std::string::npos) << arguments;
    }
}

TEST(PlayCommandOptions, HeadlessRunEndsCleanlyAtItsExitTimeOnTheRealClock) {
    const auto started = std::chrono::steady_clock::now();
    // The game scene comes 3.5 s of game time in; a loaded machine runs fewer
    // frames of game time in the real seconds counted, hence the margin.
    const Finished run = RunMgpGames("play --game classic --headless --exit-after 8");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("exit time reached"), std::string::npos) << run.output;
    // How far the module got in those seconds depends on the machine's load;
    // that it started is what this run is about.
    EXPECT_NE(run.output.find("Launch configuration read"), std::string::npos) << run.output;
    EXPECT_GE(seconds, 8.0) << "the exit time counts real seconds";
}

// A new player's first NUMBER or DICE match: the autoplay taps through the
// tutorial, which connects only at its end, and the sign-up then reports the
// player as no longer new. CLASSIC has no tutorial and signs up at once with
// the host's flag as it came.
TEST(PlayCommandTutorial, TheTutorialComesBeforeTheSignUpThatNoLongerSaysNew) {
    struct Case {
        const char* game;
        bool tutorial;
    };
    const std::array<Case, 3> cases = {{{"number", true}, {"dice", true}, {"classic", false}}};
    // Real seconds: 3.5 until the scene, about 25 of tutorial pages on an idle machine, then the sign-up; the
    // runs go side by side, each with room for a loaded machine's slower frames (a busy machine has taken 13 s
    // to show the CLASSIC scene, whose sign-up comes 2 s after the server's confirmation).
    std::vector<std::unique_ptr<app::testing::RunningMgpGames>> runs;
    for (const Case& c : cases) {
        runs.push_back(std::make_unique<app::testing::RunningMgpGames>(
            std::string("play --game ") + c.game + " --first-time --autoplay --headless --exit-after " +
                (c.tutorial ? "90" : "60"),
            120));
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.game);
        const Finished run = runs[i]->Join();
        EXPECT_EQ(run.status, 0) << run.output;
        const std::size_t begins = run.output.find("Tutorial of ");
        const std::size_t ends = run.output.find("Tutorial ends");
        const std::size_t signUp = run.output.find("Send SIGNUP");
        ASSERT_NE(signUp, std::string::npos) << run.output;
        const std::string signUpLine = run.output.substr(signUp, run.output.find('\n', signUp) - signUp);
        const std::string flag = c.tutorial ? "\"isFTUE\":false" : "\"isFTUE\":true";
        EXPECT_NE(signUpLine.find(flag), std::string::npos) << signUpLine;
        if (c.tutorial) {
            ASSERT_NE(ends, std::string::npos) << run.output;
            EXPECT_LT(begins, ends);
            EXPECT_LT(ends, signUp) << "no connection before the tutorial ends";
        } else {
            EXPECT_EQ(begins, std::string::npos) << "CLASSIC never shows the tutorial";
        }
    }
}

TEST(PlayCommandKalvex, TwoInstancesOnOnePortMeetAtOneTable) {
    const std::string shared = " --game kalvex --players 2 --port " + std::to_string(FreePort()) +
                               " --secret two-instance-secret --headless --exit-after 14";
    // Whichever binds the port first hosts the server; the other joins it.
    Finished alice;
    Finished bob;
    std::thread first([&] { alice = RunMgpGames("play --user alice" + shared); });
    std::thread second([&] { bob = RunMgpGames("play --user bob" + shared); });
    first.join();
    second.join();

    EXPECT_EQ(alice.status, 0) << alice.output;
    EXPECT_EQ(bob.status, 0) << bob.output;
    const bool bobJoined = bob.output.find("Joining the server already on") != std::string::npos;
    const bool aliceJoined = alice.output.find("Joining the server already on") != std::string::npos;
    ASSERT_NE(bobJoined, aliceJoined) << "one hosts, one joins";
    const std::string& server = bobJoined ? alice.output : bob.output;
    std::smatch seated;
    ASSERT_TRUE(std::regex_search(server, seated, std::regex(R"(table (\w+): \w+ took seat 0)"))) << server;
    const std::string table = seated[1].str();
    EXPECT_TRUE(std::regex_search(server, std::regex("table " + table + R"(: \w+ took seat 1)"))) << server;
    EXPECT_NE(server.find("table " + table + ": count-down of 3 s"), std::string::npos) << server;
    for (const Finished* run : {&alice, &bob})
        EXPECT_NE(run->output.find("GameMaster || Count-down of 3 s"), std::string::npos) << run->output;
}

}  // namespace
