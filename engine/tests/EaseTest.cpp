/*
 * Checks the easing curves as pure functions of progress. The parameterized test pins each listed
 * curve at 0, 0.5 and 1, where the value at 0.5 tells the curve families apart. Two further tests
 * sample the range between for overshoot and pass progress outside it.
 */
#include "engine/Ease.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Midpoint {
    Ease ease;
    float atHalf;
};

class EaseCurve : public ::testing::TestWithParam<Midpoint> {};

TEST_P(EaseCurve, StartsAtZeroEndsAtOneAndPassesItsKnownMidpoint) {
    const Midpoint m = GetParam();
    EXPECT_NEAR(Evaluate(m.ease, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(m.ease, 1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(m.ease, 0.5f), m.atHalf, 1e-4f);
}

// Both sin(pi/4) and cos(pi/4), which is what the sine curves reach at half progress.
const float kSqrtHalf = std::sqrt(0.5f);

// An In curve and its Out curve mirror each other, so their midpoints add up to 1: InQuart gives
// 0.5^4 = 0.0625 and OutQuart 1 - 0.0625 = 0.9375. The InOut curves cross 0.5 by symmetry.
INSTANTIATE_TEST_SUITE_P(AllCurves, EaseCurve,
                         ::testing::Values(Midpoint{Ease::Linear, 0.5f}, Midpoint{Ease::InSine, 1.0f - kSqrtHalf},
                                           Midpoint{Ease::OutSine, kSqrtHalf}, Midpoint{Ease::InOutSine, 0.5f},
                                           Midpoint{Ease::InQuad, 0.25f}, Midpoint{Ease::OutQuad, 0.75f},
                                           Midpoint{Ease::InOutQuad, 0.5f}, Midpoint{Ease::InQuart, 0.0625f},
                                           Midpoint{Ease::OutQuart, 0.9375f}, Midpoint{Ease::InOutQuart, 0.5f},
                                           Midpoint{Ease::InCirc, 1.0f - std::sqrt(0.75f)},
                                           Midpoint{Ease::OutCirc, std::sqrt(0.75f)}, Midpoint{Ease::InOutCirc, 0.5f},
                                           // back: 2.70158 * 0.125 - 1.70158 * 0.25
                                           Midpoint{Ease::InBack, -0.0876975f}, Midpoint{Ease::OutBack, 1.0876975f},
                                           Midpoint{Ease::InOutBack, 0.5f},
                                           // elastic: 2^-5 * sin(-5.75 * 2pi/3) and its mirror
                                           Midpoint{Ease::InElastic, -0.015625f}, Midpoint{Ease::OutElastic, 1.015625f},
                                           Midpoint{Ease::InOutElastic, 0.5f}));

TEST(Ease, OvershootingCurvesLeaveTheUnitRangeAndTheOthersDoNot) {
    float backPeak = 0.0f;
    float elasticPeak = 0.0f;
    // Starts at the top of the range because it tracks a minimum, while the two peaks start at 0
    // and track maxima.
    float quartLow = 1.0f;
    for (int i = 0; i <= 100; ++i) {
        // Dividing the integer step gives exactly 0 and 1 at the ends, with no error built up by
        // repeated addition.
        const float t = static_cast<float>(i) / 100.0f;
        backPeak = std::max(backPeak, Evaluate(Ease::OutBack, t));
        elasticPeak = std::max(elasticPeak, Evaluate(Ease::OutElastic, t));
        quartLow = std::min(quartLow, Evaluate(Ease::InOutQuart, t));
        EXPECT_LE(Evaluate(Ease::OutSine, t), 1.0f);
    }
    EXPECT_NEAR(backPeak, 1.1f, 0.01f);  // the classic 10 % overshoot
    EXPECT_GT(elasticPeak, 1.2f);
    EXPECT_GE(quartLow, 0.0f);
}

TEST(Ease, ClampsProgressOutsideTheUnitRange) {
    // Without clamping, 1 - (1 - t)^2 would give -3 here and 0 for the progress of 2 below.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 2.0f), 1.0f);
}

}  // namespace
}  // namespace engine
