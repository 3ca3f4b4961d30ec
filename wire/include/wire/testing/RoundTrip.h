#pragma once
// Test support shared by the games' record suites: one case writes a record's
// sample text, reads it back and compares. A sample holds every key of its
// record tree in declaration order, so a field missing from a record's field
// list, declared out of order or with the wrong type shows up as a text that
// does not come back unchanged.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include "wire/Wire.h"

namespace wire::testing {

struct RoundTripCase {
    std::string record;
    std::string sample;
    std::function<void(const std::string&)> check;
};

inline void PrintTo(const RoundTripCase& c, std::ostream* out) { *out << c.record; }

template <wire::Record R>
void CheckRoundTrip(const std::string& sample) {
    const auto first = wire::Read<R>(sample);
    ASSERT_TRUE(first.has_value()) << first.error().Message();
    EXPECT_NE(*first, R{}) << "the sample should fill the record";
    const std::string written = wire::Write(*first);
    EXPECT_EQ(written, sample);
    const auto second = wire::Read<R>(written);
    ASSERT_TRUE(second.has_value()) << second.error().Message();
    EXPECT_EQ(*second, *first);
}

template <wire::Record R>
RoundTripCase RoundTrip(std::string record, std::string sample) {
    return {std::move(record), std::move(sample), &CheckRoundTrip<R>};
}

}  // namespace wire::testing
