// `mgp-games <command> --help` answers with the command's usage and does
// nothing else: no server starts, no window opens, whatever else is given.

#include <gtest/gtest.h>

#include <string>

#include "MgpGamesProcess.h"

namespace {

using app::testing::Finished;
using app::testing::RunMgpGames;

TEST(CommandHelp, EachCommandPrintsItsUsageAndExitsWithoutRunning) {
    struct Case {
        const char* arguments;
        const char* usage;   // the start of the line
        const char* option;  // an option the line must list
    };
    const Case cases[] = {
        {"play --help", "usage: mgp-games play a match against bots", "--dashboard"},
        {"play --game dice -h", "usage: mgp-games play ", "--rematches N"},
        {"run --help", "usage: mgp-games run start the module as the host would", "--data-file FILE"},
        {"serve ludo --port 1 --help", "usage: mgp-games serve ", "--time-scale X"},
        {"token -h", "usage: mgp-games token ", "--user ID"},
    };
    for (const Case& c : cases) {
        const Finished run = RunMgpGames(c.arguments, 20);
        EXPECT_EQ(run.status, 0) << c.arguments << "\n" << run.output;
        EXPECT_EQ(run.output.rfind(c.usage, 0), 0u) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.option), std::string::npos) << c.arguments << "\n" << run.output;
        EXPECT_EQ(run.output.find("server ready"), std::string::npos) << c.arguments << " started a server";
    }
}

}  // namespace
