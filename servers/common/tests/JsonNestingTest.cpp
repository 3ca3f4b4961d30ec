/*
 * Pins how NestingDepth counts the levels of a parsed JSON value and where it stops counting.
 */
#include "servers/JsonNesting.h"

#include <gtest/gtest.h>

#include <string>

namespace servers {
namespace {

// A number has depth 0 and an empty array 1. The mixed row goes object, array, object, array,
// hence 4. Past the limit the answer is limit + 1, whatever the real depth: the last row has limit
// 3 and gives 4.
TEST(JsonNesting, MeasuresArraysAndObjectsAndStopsPastTheLimit) {
    const struct {
        std::string text;
        std::size_t limit;
        std::size_t depth;
    } cases[] = {
        {"7", 4, 0},
        {"[]", 4, 1},
        {R"({"a":[1,{"b":[]}],"c":"[[[[[["})", 8, 4},  // brackets in strings do not count
        {"[[[[]]]]", 4, 4},
        {"[[[[[]]]]]", 4, 5},
        {"[[],[[[[[[[[[[]]]]]]]]]]]", 3, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NestingDepth(nlohmann::json::parse(c.text), c.limit), c.depth) << c.text;
    }
}

TEST(JsonNesting, AHundredThousandLevelsAreMeasuredWithoutRecursion) {
    constexpr std::size_t kDepth = 100000;
    const auto deep = nlohmann::json::parse(std::string(kDepth, '[') + std::string(kDepth, ']'));
    // 65 is 64 + 1, which means too deep.
    EXPECT_EQ(NestingDepth(deep, 64), 65u);
    EXPECT_EQ(NestingDepth(deep, kDepth), kDepth);
}

}  // namespace
}  // namespace servers
