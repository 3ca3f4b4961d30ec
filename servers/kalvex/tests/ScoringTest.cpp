#include <gtest/gtest.h>

#include "kalvex_server/Scoring.h"

namespace servers::kalvex {
namespace {

struct ScoringCase {
    int cutCount;
    int points;
    const char* combo;
};

TEST(Scoring, PointsAndComboTextByCutCount) {
    const ScoringCase cases[] = {
        {0, 0, "No combo"},
        {1, 1, "No combo"},
        {2, 4, "2"},
        {3, 6, "3"},
        {8, 16, "8"},
        // Beyond the largest combo picture the bonus and the text stay capped.
        {10, 18, "8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cutCount);
        EXPECT_EQ(CutPoints(c.cutCount), c.points);
        EXPECT_EQ(ComboText(c.cutCount), c.combo);
    }
}

}  // namespace
}  // namespace servers::kalvex
