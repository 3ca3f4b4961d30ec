// The fruit game leaves through its result screen: the real executable with
// --autoplay against its reference server plays a match to the result, the
// autoplayer taps the result's leave control, and the module returns to the
// host with its result line and exit status 0, well before --exit-after.
#include <gtest/gtest.h>

#include <string>

#include "MgpGamesProcess.h"

namespace app::testing {
namespace {

// Far past any match: a run that reaches it did not leave through the result.
constexpr int kExitAfterSeconds = 115;
constexpr const char* kResultLine = "callBackFromHosvelToRN={'data':'game End.', 'score':'0'}";

struct ResultCase {
    std::string name;
    std::string arguments;
    std::string resultHandler;  // the interface's flow the match ended with
};

class KalvexResultExit : public ::testing::TestWithParam<ResultCase> {};

TEST_P(KalvexResultExit, TheResultsLeaveControlReturnsToTheHostWithTheResultLine) {
    const ResultCase& c = GetParam();
    const Finished run = RunMgpGames("play --game kalvex --autoplay --headless --exit-after " +
                                     std::to_string(kExitAfterSeconds) + c.arguments);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(c.resultHandler), std::string::npos) << "the result screen's flow ran\n" << run.output;
    EXPECT_NE(run.output.find("KalvexAutoPlayer || Taps the leave control"), std::string::npos) << run.output;
    const std::size_t result = run.output.find(kResultLine);
    ASSERT_NE(result, std::string::npos) << "the module's result line\n" << run.output;
    EXPECT_EQ(run.output.find(kResultLine, result + 1), std::string::npos) << "said once";
}

INSTANTIATE_TEST_SUITE_P(Matches, KalvexResultExit,
                         ::testing::Values(ResultCase{"Solo", "", "WinningDataSet: winner local-player"},
                                           // The lobby of --players 2 seats the server's bot after 8 s.
                                           ResultCase{"AgainstTheServersBot", " --players 2", "DataSet: "}),
                         [](const ::testing::TestParamInfo<ResultCase>& info) { return info.param.name; });

}  // namespace
}  // namespace app::testing
