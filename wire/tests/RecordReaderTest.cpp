/*
 * Tests how JSON text becomes typed records, and how a failed read is described. Successful reads
 * are compared field by field or with a default record, and the failure table checks both the path
 * to the bad value and the type that was wanted there. The closing tests cover the depth limit and
 * NUL bytes, which ParseJson and Read must each refuse.
 */
#include <gtest/gtest.h>

#include <string>

#include "SampleRecords.h"

namespace wire::test {
namespace {

TEST(RecordReader, ReadsEveryShapeInAnyKeyOrder) {
    // The keys are deliberately out of declaration order. 3.0 is accepted for the integer count
    // because it has no fractional part, and origin gives x alone, so y keeps its default of 0.
    const auto sample = Read<Sample>(
        R"({"others":[{"q":1}],"maybe":{"y":2},"numbers":[4,5],"path":[{"y":1,"x":2}],"origin":{"x":9},)"
        R"("flag":true,"amount":2.5,"ratio":0.25,"stamp":-1766448000123,"count":3.0,"text":"hi","extra":[1,{}]})");
    ASSERT_TRUE(sample.has_value()) << sample.error().Message();
    EXPECT_EQ(sample->text, "hi");
    EXPECT_EQ(sample->count, 3);
    EXPECT_EQ(sample->stamp, -1766448000123);
    EXPECT_FLOAT_EQ(sample->ratio, 0.25f);
    EXPECT_DOUBLE_EQ(sample->amount, 2.5);
    EXPECT_TRUE(sample->flag);
    EXPECT_EQ(sample->origin, (Point{9, 0}));
    EXPECT_EQ(sample->path, (std::vector<Point>{{2, 1}}));
    EXPECT_EQ(sample->numbers, (std::vector<std::int32_t>{4, 5}));
    EXPECT_EQ(sample->maybe, (Point{0, 2}));
    EXPECT_EQ(sample->extra.value, nlohmann::json::parse("[1,{}]"));
    ASSERT_EQ(sample->others.size(), 1u);
    EXPECT_EQ(sample->others[0].value, nlohmann::json::parse(R"({"q":1})"));
}

TEST(RecordReader, MissingUnknownNullAndWrongCaseKeysLeaveZeroValues) {
    // Key matching is case-sensitive, so "Text" and "COUNT" are skipped like any unknown key. A
    // null is accepted for a plain field, a nested record and an optional, and leaves each at its
    // default.
    const auto sample =
        Read<Sample>(R"({"Text":"x","COUNT":5,"unknown":{"deep":[1]},"origin":null,"maybe":null,"flag":null})");
    ASSERT_TRUE(sample.has_value()) << sample.error().Message();
    EXPECT_EQ(*sample, Sample{});
    EXPECT_FALSE(sample->maybe.has_value());
}

TEST(RecordReader, SelfNestedRecordReadsAsDeepAsTheTextGoes) {
    const auto chain = Read<Chain>(R"({"name":"a","data":{"name":"b","data":{"name":"c"}}})");
    ASSERT_TRUE(chain.has_value());
    ASSERT_TRUE(chain->data.has_value());
    ASSERT_TRUE(chain->data->data.has_value());
    EXPECT_EQ(chain->data->data->name, "c");
    EXPECT_FALSE(chain->data->data->data.has_value());
}

// One text that must not read as a Sample. An empty path stands for the top level, and expected is
// the wording for the type that was wanted there.
struct FailureCase {
    const char* text;
    const char* path;
    const char* expected;
};

class RecordReaderFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(RecordReaderFailure, IsReportedWithWhereAndWhat) {
    const FailureCase& c = GetParam();
    const auto sample = Read<Sample>(c.text);
    ASSERT_FALSE(sample.has_value());
    EXPECT_EQ(sample.error().Path(), c.path);
    EXPECT_EQ(sample.error().Expected(), c.expected);
}

// The integer cases sit just outside their range: 2147483648 is one above the 32-bit maximum and
// -2147483649 one below the minimum. 1e300 fits a double but not a float, and 1e400 overflows even
// a double, so it fails in number and free-form fields alike. The text `[1,2` is also unclosed,
// yet the wrong top-level type is what gets reported. An unterminated string and an empty text are
// syntax failures, reported with an empty path.
INSTANTIATE_TEST_SUITE_P(
    WrongTypesAndRanges, RecordReaderFailure,
    ::testing::Values(
        FailureCase{R"({"text":5})", "text", "string"}, FailureCase{R"({"count":"5"})", "count", "32-bit integer"},
        FailureCase{R"({"count":true})", "count", "32-bit integer"},
        FailureCase{R"({"count":2147483648})", "count", "32-bit integer"},
        FailureCase{R"({"count":-2147483649})", "count", "32-bit integer"},
        FailureCase{R"({"count":1.5})", "count", "32-bit integer"},
        FailureCase{R"({"stamp":18446744073709551615})", "stamp", "64-bit integer"},
        FailureCase{R"({"stamp":1e300})", "stamp", "64-bit integer"},
        FailureCase{R"({"ratio":1e300})", "ratio", "32-bit floating point number"},
        FailureCase{R"({"amount":"2.5"})", "amount", "number"}, FailureCase{R"({"flag":1})", "flag", "boolean"},
        FailureCase{R"({"origin":[1,2]})", "origin", "object"}, FailureCase{R"({"path":{"x":1}})", "path", "array"},
        FailureCase{R"({"path":[{"x":1},{"x":"2"}]})", "path[1].x", "32-bit integer"},
        FailureCase{R"({"numbers":[1,[2]]})", "numbers[1]", "32-bit integer"},
        FailureCase{R"({"maybe":7})", "maybe", "object"},
        FailureCase{R"({"extra":[1e400]})", "extra", "any JSON value"},
        FailureCase{R"({"others":[{},{"n":-1e400}]})", "others[1]", "any JSON value"},
        FailureCase{R"({"amount":1e400})", "amount", "number"}, FailureCase{R"([1,2])", "", "object"},
        FailureCase{R"("text")", "", "object"}, FailureCase{R"({"text":"unterminated)", "", "a JSON text"},
        FailureCase{"", "", "a JSON text"}));

TEST(RecordReader, ErrorMessageNamesThePath) {
    const auto sample = Read<Sample>(R"({"path":[{"x":"no"}]})");
    ASSERT_FALSE(sample.has_value());
    // The path grows from the inside out: "x", then "[0].x", then "path[0].x", as a bracket
    // attaches without a dot.
    EXPECT_EQ(sample.error().Message(), "path[0].x: expected 32-bit integer, found string");
}

TEST(RecordReader, ExtremeIntegersThatFitAreRead) {
    // Both values are the last that fit. The negative limit has a magnitude one above the positive
    // one, so it cannot be read as a positive 32-bit number and then negated.
    const auto sample = Read<Sample>(R"({"count":-2147483648,"stamp":9223372036854775807})");
    ASSERT_TRUE(sample.has_value());
    EXPECT_EQ(sample->count, INT32_MIN);
    EXPECT_EQ(sample->stamp, INT64_MAX);
}

TEST(JsonText, NestingBeyondTheLimitIsRefusedBeforeParsing) {
    // The limit is inclusive: exactly kMaxNestingDepth levels parse, and one more is refused.
    const std::string deep = std::string(kMaxNestingDepth + 1, '[') + std::string(kMaxNestingDepth + 1, ']');
    const std::string fits = std::string(kMaxNestingDepth, '[') + std::string(kMaxNestingDepth, ']');
    EXPECT_FALSE(ParseJson(deep).has_value());
    EXPECT_TRUE(ParseJson(fits).has_value());
    // Brackets inside strings, escaped quotes included, do not count.
    const std::string quoted = "[\"\\\"" + std::string(200, '[') + "\"]";
    // The escaped quote keeps the string open, so all 200 brackets stay inside it and just the
    // outer array counts.
    EXPECT_EQ(NestingDepth(quoted), 1u);
    EXPECT_TRUE(ParseJson(quoted).has_value());
    // Here the brackets follow a key that Chain knows, so they reach the reader of a nested record
    // and not the skipping code.
    const std::string hostile = "{\"data\":" + std::string(100000, '[');
    EXPECT_FALSE(Read<Chain>(hostile).has_value());
}

TEST(JsonText, TextWithANulByteIsRefusedByBothReaders) {
    using namespace std::string_literals;
    // The s suffix keeps the literal's full length; building the string from a plain char pointer
    // would stop at the NUL.
    const std::string text = "{\"name\":\"a\"}\0{\"more\":1}"s;
    EXPECT_FALSE(ParseJson(text).has_value());
    EXPECT_FALSE(Read<Chain>(text).has_value());
    // The first 12 characters are exactly `{"name":"a"}`, which shows that the refusal comes from
    // what follows and not from the object itself.
    EXPECT_TRUE(ParseJson(text.substr(0, 12)).has_value());
}

}  // namespace
}  // namespace wire::test
