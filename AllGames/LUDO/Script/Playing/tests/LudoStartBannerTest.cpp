// The "Let's go!" banner between the pre-game count-down and the first turn,
// pushed as the server pushes them, for every moment the first turn may come:
// the banner always grows in whole, stays at full size for its moment, then
// shrinks away for good, and the count-down is over once the turn has begun.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Playing/StartBanner.h"
#include "LUDO/Script/Playing/tests/LudoTablePlayFixture.h"
#include "engine/SceneObject.h"

namespace LudoClassic::testing {
namespace {

using Hud = LudoNumberUiManager;

constexpr int kCountFrom = 3;
// Where the count-down alone puts the banner: full size once the last tick,
// the end's wait, the count screen's exit and the growth have passed.
constexpr double kLastTick = kCountFrom * Hud::kTickSeconds;
constexpr double kGrowthStarts = kLastTick + Hud::kCountEndWaitSeconds + Hud::kCountScreenOutSeconds;
constexpr double kBannerFull = kGrowthStarts + StartBanner::kGrowSeconds;
// A frame's worth of slack for the moments read off the trace.
constexpr double kFrame = engine::Runtime::kDefaultFrameStep * 1.5;
constexpr float kAtRest = 0.002f;

std::string GameTimerStart(int seconds) {
    return nlohmann::json{{"en", "GAME_TIMER_START"}, {"data", {{"waitingTimer", seconds}}}}.dump();
}

std::string FirstTurn() {
    return nlohmann::json{
        {"en", "USER_TURN_START"},
        {"data", {{"startTurnSeatIndex", 0}, {"diceValue", 4}, {"movesLeft", 24}, {"userTurnCount", 0}}}}
        .dump();
}

// The banner's scale at each frame from the count-down's start.
struct Trace {
    std::vector<std::pair<double, float>> samples;

    std::optional<double> FirstAbove(float scale) const {
        for (const auto& [t, s] : samples) {
            if (s > scale)
                return t;
        }
        return std::nullopt;
    }
    // The longest unbroken stretch at rest at full size (its overshoot over):
    // when it began and how long it lasted.
    std::pair<double, double> LongestAtFull() const {
        std::pair<double, double> longest{0.0, 0.0};
        std::optional<double> since;
        for (const auto& [t, s] : samples) {
            if (std::abs(s - 1.0f) < kAtRest) {
                since = since.value_or(t);
                if (t - *since > longest.second)
                    longest = {*since, t - *since};
            } else {
                since.reset();
            }
        }
        return longest;
    }
    // When the banner was last seen at all.
    double LastShown() const {
        double last = 0.0;
        for (const auto& [t, s] : samples) {
            if (s > 0.0f)
                last = t;
        }
        return last;
    }
};

struct BannerCase {
    const char* name;
    const char* mode;
    // When the server's first turn comes, from the count-down's start.
    double turnAt;
};

const BannerCase kCases[] = {
    {"NUMBER_before_the_last_tick", "NUMBER", kLastTick - 0.1},
    {"NUMBER_at_zero", "NUMBER", kLastTick + kFrame},
    {"DICE_at_zero", "DICE", kLastTick + kFrame},
    {"CLASSIC_at_zero", "CLASSIC", kLastTick + kFrame},
    {"NUMBER_during_the_end_wait", "NUMBER", kLastTick + 0.3},
    {"DICE_while_the_count_screen_leaves", "DICE", kLastTick + Hud::kCountEndWaitSeconds + 0.2},
    {"NUMBER_while_the_banner_grows", "NUMBER", kGrowthStarts + 0.4},
    {"CLASSIC_just_after_the_banner_is_full", "CLASSIC", kBannerFull + 0.1},
    {"NUMBER_long_after_the_banner", "NUMBER", kBannerFull + 3.0},
};

class FirstTurnTimings : public ::testing::TestWithParam<BannerCase> {};

TEST_P(FirstTurnTimings, TheBannerPlaysWholeThenLeavesForGood) {
    const BannerCase& c = GetParam();
    LudoTablePlay table(c.mode);
    table.SeatFullTable();
    Hud& hud = *table.Parts().ludoNumberUiManager;
    engine::SceneObject& banner = *hud.startPanel;
    engine::Runtime& runtime = table.Runtime();

    table.Push(GameTimerStart(kCountFrom));
    const double start = runtime.GetTime().Now();
    Trace trace;
    bool turnSent = false;
    const double end = c.turnAt + 8.0;
    while (runtime.GetTime().Now() - start < end) {
        runtime.Step();
        const double t = runtime.GetTime().Now() - start;
        if (!turnSent && t >= c.turnAt) {
            table.Push(FirstTurn());
            turnSent = true;
        }
        trace.samples.emplace_back(t, banner.ActiveInHierarchy() ? banner.transform.localScale.x : 0.0f);
    }

    const auto seen = trace.FirstAbove(0.0f);
    ASSERT_TRUE(seen.has_value()) << "the banner never showed";
    const auto [full, held] = trace.LongestAtFull();
    ASSERT_GT(full, *seen) << "the banner never came to rest at full size";
    EXPECT_NEAR(full - *seen, StartBanner::kGrowSeconds, 0.1) << "it grows in over its whole time";
    // Never earlier than the count-down's own end shows it, and without a
    // gap once the turn has begun.
    EXPECT_GE(*seen, std::min(c.turnAt, kGrowthStarts) - kFrame);
    EXPECT_LE(*seen, std::min(c.turnAt, kGrowthStarts) + 2 * kFrame);
    EXPECT_GE(held, StartBanner::kHoldSeconds - kFrame) << "it stays at full size for its moment";
    // Then it goes, within one shrink of the later of the turn and its moment.
    const double leaves = std::max(c.turnAt, full + StartBanner::kHoldSeconds);
    EXPECT_NEAR(trace.LastShown(), leaves + StartBanner::kShrinkSeconds, 0.1);
    EXPECT_FLOAT_EQ(banner.transform.localScale.x, 0.0f);
    EXPECT_EQ(banner.GetComponent<StartBanner>()->GetStage(), StartBanner::Stage::Hidden);
    EXPECT_FALSE(hud.timerCountScreen->ActiveSelf());
    EXPECT_FALSE(hud.IsCountDownTicking());
}

INSTANTIATE_TEST_SUITE_P(Moments, FirstTurnTimings, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StartBannerLater, LaterTurnsLeaveAHiddenBannerAlone) {
    LudoTablePlay table("NUMBER");
    table.SeatFullTable();
    engine::SceneObject& banner = *table.Parts().ludoNumberUiManager->startPanel;
    table.Push(GameTimerStart(kCountFrom));
    table.Runtime().Run(kLastTick + 0.05);
    table.Push(FirstTurn());
    table.Runtime().Run(6.0);
    ASSERT_FLOAT_EQ(banner.transform.localScale.x, 0.0f);
    for (int turn = 0; turn < 3; ++turn) {
        table.Push(FirstTurn());
        table.Runtime().Run(1.0);
        EXPECT_FLOAT_EQ(banner.transform.localScale.x, 0.0f) << "turn " << turn;
    }
}

TEST(StartBannerLater, ACountDownStartedAgainTakesTheBannerAway) {
    LudoTablePlay table("DICE");
    table.SeatFullTable();
    Hud& hud = *table.Parts().ludoNumberUiManager;
    table.Push(GameTimerStart(1));
    table.Runtime().Run(1.0 + Hud::kCountEndWaitSeconds + Hud::kCountScreenOutSeconds + 0.5);
    ASSERT_GT(hud.startPanel->transform.localScale.x, 0.0f) << "the banner is growing";
    table.Push(GameTimerStart(kCountFrom));
    table.Runtime().Step();
    EXPECT_FLOAT_EQ(hud.startPanel->transform.localScale.x, 0.0f);
    EXPECT_TRUE(hud.IsCountDownTicking());
    EXPECT_FLOAT_EQ(hud.timerCountScreen->transform.localScale.x, 1.0f);
}

}  // namespace
}  // namespace LudoClassic::testing
