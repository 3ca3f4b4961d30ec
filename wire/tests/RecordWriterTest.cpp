/*
 * Tests pin down the exact text that Write produces for a record, including field order, omitted
 * fields and escaping. One test also compares it with the route through ToJson and WriteJson, so a
 * change to either form must keep both in step.
 */
#include <gtest/gtest.h>

#include "SampleRecords.h"

namespace wire::test {
namespace {

TEST(RecordWriter, NeverFilledRecordWritesEveryFieldWithZeroValuesInOrder) {
    // The empty optional is left out, while empty arrays and zero numbers are written. Floating
    // point zeros keep their ".0".
    EXPECT_EQ(Write(Sample{}), R"({"text":"","count":0,"stamp":0,"ratio":0.0,"amount":0.0,"flag":false,)"
                               R"("origin":{"x":0,"y":0},"path":[],"numbers":[],"others":[]})");
}

TEST(RecordWriter, FilledRecordKeepsDeclarationOrderNotKeyOrder) {
    Sample sample;
    sample.text = "zebra \"quoted\"\n";
    sample.count = -7;
    sample.stamp = 1766448000123;
    sample.ratio = 0.1f;
    sample.amount = 18.5;
    sample.flag = true;
    sample.origin = {3, 4};
    sample.path = {{1, 2}, {5, 6}};
    sample.numbers = {9, 8, 7};
    sample.maybe = Point{0, 1};
    // An empty Free inside an array is written as null, which keeps its place in the list. The
    // keys b and a come out sorted, because nlohmann::json does not keep insertion order.
    sample.others = {Free{nlohmann::json::parse(R"({"b":1,"a":[true]})")}, Free{}};
    EXPECT_EQ(Write(sample),
              R"({"text":"zebra \"quoted\"\n","count":-7,"stamp":1766448000123,"ratio":0.1,"amount":18.5,)"
              R"("flag":true,"origin":{"x":3,"y":4},"path":[{"x":1,"y":2},{"x":5,"y":6}],"numbers":[9,8,7],)"
              R"("maybe":{"x":0,"y":1},"others":[{"a":[true],"b":1},null]})");
}

TEST(RecordWriter, TextAndJsonValueFormsAgree) {
    // The values are ones that two writers could easily format differently: control bytes, 0x7f
    // (left unescaped), very small and large floating point numbers and the lowest 64-bit integer.
    Sample sample;
    sample.text = "ctl \x01\x1f\x7f tab\t \xc3\xa9 \xf0\x9f\x98\x80 \\ / \"";
    sample.ratio = 1.0e-7f;
    sample.amount = 1e21;
    sample.stamp = INT64_MIN;
    sample.maybe = Point{};
    sample.path = {{}, {-1, 2}};
    sample.others = {Free{nlohmann::json::parse(R"({"k":[1.5,"s",null]})")}};
    EXPECT_EQ(Write(sample), WriteJson(ToJson(sample)));
    EXPECT_NE(Write(sample).find(R"("ctl \u0001\u001f)"
                                 "\x7f"),
              std::string::npos);
}

TEST(RecordWriter, FreeFieldIsLeftOutWhateverItHolds) {
    Sample sample;
    // This holds for a Free that is a field of the record; those inside the others array are
    // written.
    sample.extra.value = "";
    EXPECT_EQ(Write(sample).find("extra"), std::string::npos);
    sample.extra.value = nlohmann::json::parse(R"({"k":[1,2]})");
    EXPECT_EQ(Write(sample).find("extra"), std::string::npos);
}

TEST(RecordWriter, SelfNestedRecordStopsWhereTheBoxIsEmpty) {
    Chain chain;
    chain.name = "outer";
    chain.data.emplace().name = "inner";
    EXPECT_EQ(Write(chain), R"({"name":"outer","data":{"name":"inner"}})");
}

TEST(RecordWriter, InvalidUtf8InATextStillGivesValidJson) {
    Chain chain;
    chain.name = std::string("bad \xff byte");
    const std::string text = Write(chain);
    // The bytes EF BF BD are U+FFFD in UTF-8. Had the 0xff been passed through, Read would refuse
    // the result.
    EXPECT_EQ(text, "{\"name\":\"bad \xEF\xBF\xBD byte\"}");
    EXPECT_TRUE(Read<Chain>(text).has_value());
}

}  // namespace
}  // namespace wire::test
