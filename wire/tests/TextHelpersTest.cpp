/*
 * Tests the helpers that turn numbers, random identifiers and times into text. A table runs each
 * number through both number formats side by side, while the identifier and time tests check the
 * form of the text, repeatable seeding and rounding.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <regex>
#include <set>

#include "wire/Guid.h"
#include "wire/NumberText.h"
#include "wire/UnixTime.h"

namespace wire {
namespace {

// Pairs one double with the text expected from ShortestDecimal and from GeneralNumber.
struct NumberCase {
    double value;
    const char* shortest;
    const char* general;
};

class NumberTextCase : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextCase, MatchesBothFormats) {
    EXPECT_EQ(ShortestDecimal(GetParam().value), GetParam().shortest);
    EXPECT_EQ(GeneralNumber(GetParam().value), GetParam().general);
}

// The two formats part where precision or the exponent threshold differs. 0.1 + 0.2 needs 17
// digits to read back exactly, but rounds to 0.3 at 15. 1e15 has 16 digits, so the general form
// turns to an exponent, while 123456789012345 has 15 and stays plain. 0.00001 is plain in the
// shortest form, which changes over below 1e-6. Negative zero compares equal to 0 and so loses its
// sign.
INSTANTIATE_TEST_SUITE_P(
    Amounts, NumberTextCase,
    ::testing::Values(NumberCase{10, "10", "10"}, NumberCase{2.5, "2.5", "2.5"}, NumberCase{18.5, "18.5", "18.5"},
                      NumberCase{0, "0", "0"}, NumberCase{-0.0, "0", "0"}, NumberCase{-3.75, "-3.75", "-3.75"},
                      NumberCase{0.1 + 0.2, "0.30000000000000004", "0.3"}, NumberCase{1000000, "1000000", "1000000"},
                      NumberCase{12.9715987, "12.9715987", "12.9715987"},
                      NumberCase{77.594566, "77.594566", "77.594566"}, NumberCase{1e15, "1000000000000000", "1E+15"},
                      NumberCase{123456789012345.0, "123456789012345", "123456789012345"},
                      NumberCase{0.0001, "0.0001", "0.0001"}, NumberCase{0.00001, "0.00001", "1E-05"},
                      NumberCase{1e21, "1e+21", "1E+21"}, NumberCase{1e-7, "1e-07", "1E-07"},
                      NumberCase{std::numeric_limits<double>::quiet_NaN(), "NaN", "NaN"},
                      NumberCase{-std::numeric_limits<double>::infinity(), "-Infinity", "-Infinity"}));

TEST(NumberText, ShortestDecimalReadsBackAsTheSameDouble) {
    for (double value : {0.1, 1.0 / 3.0, 123456.789, 5e-6, 9.87654321e20}) {
        // The comparison is exact on purpose, since a tolerance would hide a lost digit.
        EXPECT_EQ(std::stod(ShortestDecimal(value)), value) << ShortestDecimal(value);
    }
}

TEST(Guid, HasTheVersionFourLowerCaseFormAndDoesNotRepeat) {
    // The fixed 4 is the version digit, and [89ab] is the digit that carries the variant bits.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string guid = RandomGuid();
        ASSERT_TRUE(std::regex_match(guid, form)) << guid;
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST(Guid, SameGeneratorSeedGivesTheSameSequence) {
    std::mt19937_64 first(42);
    std::mt19937_64 second(42);
    EXPECT_EQ(RandomGuid(first), RandomGuid(second));
    // Each call advances the caller's generator, so two calls on the same one differ.
    EXPECT_NE(RandomGuid(first), RandomGuid(first));
}

TEST(UnixTime, MillisecondsSinceTheEpochAsDecimalText) {
    using namespace std::chrono;
    EXPECT_EQ(UnixMillisText(system_clock::time_point{}), "0");
    EXPECT_EQ(UnixMillisText(system_clock::time_point{milliseconds{1766448000123}}), "1766448000123");
    // Sub-millisecond parts are cut, not rounded.
    EXPECT_EQ(UnixMillisText(system_clock::time_point{microseconds{1999}}), "1");
    // Milliseconds for the present have 13 digits; seconds would give 10 and microseconds 16, so a
    // wrong unit fails here.
    EXPECT_EQ(UnixMillisTextNow().size(), 13u);
}

}  // namespace
}  // namespace wire
