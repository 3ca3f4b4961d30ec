// The autoplay's pick among the tokens a turn lit, and where a move can capture.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "LUDO/Script/Playing/LudoAutoplayChoice.h"

namespace LudoClassic {
namespace {

// These tables check two decisions apart from any scene: which lit token to tap, and on which box
// a move could capture. A candidate is written as token index, box on its own path (-1 in the
// yard) and whether its move captures.
struct PickCase {
    const char* name;
    std::vector<LudoAutoplayCandidate> candidates;
    std::optional<int> picked;
};

// The rules apply in that order: a capture on box 3 beats a plain move from 40, and the box
// decides between two captures. In the last case the list starts with token 3, yet token 1 is
// picked, so list order does not matter.
TEST(LudoAutoplayChoice, PrefersACaptureThenTheFurthestTokenThenTheLowestIndex) {
    const PickCase cases[] = {
        {"nothing lit", {}, std::nullopt},
        {"one token", {{2, 7, false}}, 2},
        {"the furthest", {{0, 5, false}, {1, 20, false}, {2, -1, false}, {3, 12, false}}, 1},
        {"a capture before a further token", {{0, 40, false}, {1, 3, true}}, 1},
        {"of two captures the further", {{0, 9, true}, {1, 30, true}, {2, 45, false}}, 1},
        {"home column is further than the track", {{0, 50, false}, {3, 53, false}}, 3},
        {"the yard comes last", {{0, -1, false}, {1, 0, false}}, 1},
        {"equal places go by index", {{3, -1, false}, {1, -1, false}, {2, -1, false}}, 1},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LudoAutoplayChoice::Pick(c.candidates), c.picked);
    }
}

struct CaptureCase {
    const char* name;
    int box;
    int moveBy;
    std::optional<int> landing;
};

// The landing is box plus moveBy: 45 and 5 give 50, still shared, while 48 and 4 give 52, in the
// home column. Leaving the yard is different: a six from -1 lands on box 0, not on 5. No landing
// means no capture is possible there, not that the move is forbidden.
TEST(LudoAutoplayChoice, ACaptureLandsOnlyOnAPlainSharedBox) {
    const CaptureCase cases[] = {
        {"a plain box", 0, 3, 3},
        {"out of the yard onto the safe start box", -1, 6, std::nullopt},
        {"the star eight after a start", 5, 3, std::nullopt},
        {"another colour's start box", 10, 3, std::nullopt},
        {"another colour's star", 18, 3, std::nullopt},
        {"the last shared box", 45, 5, 50},
        {"into the home column", 48, 4, std::nullopt},
        {"home", 50, 6, std::nullopt},
        {"no move", 3, 0, std::nullopt},
    };
    for (const CaptureCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LudoAutoplayChoice::CaptureBox(c.box, c.moveBy), c.landing);
    }
}

}  // namespace
}  // namespace LudoClassic
