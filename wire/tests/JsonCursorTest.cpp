// The record reader accepts exactly the JSON grammar: what the JSON library
// refuses, it refuses too, and what decodes must decode the same way.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "SampleRecords.h"

namespace wire::test {
namespace {

// Each parameter is one whole text that breaks the JSON grammar.
class NotJson : public ::testing::TestWithParam<std::string> {};

// Checking Expected() separates a syntax failure from a type mismatch, which would name the wanted
// type instead. The library call confirms that the sample really is invalid, so the two parsers
// are held to the same verdict.
TEST_P(NotJson, IsASyntaxFailureForTheReaderAndForTheJsonLibrary) {
    const std::string& text = GetParam();
    const auto chain = Read<Chain>(text);
    ASSERT_FALSE(chain.has_value());
    EXPECT_EQ(chain.error().Expected(), "a JSON text") << chain.error().Message();
    EXPECT_TRUE(nlohmann::json::parse(text, nullptr, false).is_discarded());
}

INSTANTIATE_TEST_SUITE_P(
    Grammar, NotJson,
    ::testing::Values(std::string(R"({"name":"a",})"), std::string(R"({"name":"a" "data":{}})"),
                      std::string(R"({"name" "a"})"), std::string(R"({name:"a"})"), std::string(R"({"name":'a'})"),
                      std::string(R"({"skip":[1,]})"), std::string(R"({"skip":[1 2]})"), std::string(R"({"skip":01})"),
                      std::string(R"({"skip":+1})"), std::string(R"({"skip":1.})"), std::string(R"({"skip":.5})"),
                      std::string(R"({"skip":1e})"), std::string(R"({"skip":tru})"), std::string(R"({"skip":nul})"),
                      std::string(R"({"skip":NaN})"), std::string(R"({"name":"a"}x)"), std::string(R"({"name":"a"}{})"),
                      std::string("{\"name\":\"tab\there\"}"), std::string(R"({"name":"\x"})"),
                      std::string(R"({"name":"\u12"})"), std::string(R"({"name":"\ud800"})"),
                      std::string(R"({"name":"\udc00\ud800"})"), std::string("{\"name\":\"\xff\"}"),
                      std::string("{\"name\":\"\xc0\xaf\"}"), std::string("{\"name\":\"\xed\xa0\x80\"}"),
                      std::string("{\"name\":\"\xe2\x82\"}"), std::string(R"({"name":"open)"), std::string("{")));

TEST(JsonCursor, NestingBeyondTheLimitIsRefusedEvenInSkippedValues) {
    auto nested = [](std::size_t depth) {
        return "{\"skip\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
    };
    // The record itself is one level.
    EXPECT_TRUE(Read<Chain>(nested(kMaxNestingDepth - 1)).has_value());
    // This many arrays plus the record around them make one level more than allowed.
    const auto tooDeep = Read<Chain>(nested(kMaxNestingDepth));
    ASSERT_FALSE(tooDeep.has_value());
    EXPECT_NE(tooDeep.error().Found().find("nesting too deep"), std::string::npos);
    // The brackets are never closed. A reader that recursed once per bracket without a limit could
    // run out of stack here instead of returning an error.
    EXPECT_FALSE(Read<Chain>("{\"skip\":" + std::string(100000, '[')).has_value());
}

TEST(JsonCursor, EscapesAndUnicodeDecodeLikeTheJsonLibrary) {
    const std::string text = R"({"name":"q\" b\\ s\/ \b\f\n\r\t \u00e9 \u20ac \ud83d\ude00 )"
                             "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"
                             R"("})";
    const auto chain = Read<Chain>(text);
    ASSERT_TRUE(chain.has_value()) << chain.error().Message();
    EXPECT_EQ(chain->name, nlohmann::json::parse(text)["name"].get<std::string>());
}

TEST(JsonCursor, WhitespaceAnywhereBetweenTokensIsAllowed) {
    // Also covers two number forms: -0 is accepted for an integer field, and -1.5E+2 has a capital
    // exponent with a plus sign.
    const auto sample = Read<Sample>(" \n{ \"count\" :\t-0 , \"numbers\" : [ 1 ,\r\n2 ] ,\"amount\":-1.5E+2 } \n");
    ASSERT_TRUE(sample.has_value()) << sample.error().Message();
    EXPECT_EQ(sample->count, 0);
    EXPECT_EQ(sample->numbers, (std::vector<std::int32_t>{1, 2}));
    EXPECT_DOUBLE_EQ(sample->amount, -150.0);
}

TEST(JsonCursor, AKeyGivenTwiceCountsTheLastTime) {
    const auto sample =
        Read<Sample>(R"({"count":1,"origin":{"x":1,"y":2},"count":2,"origin":{"y":5},"numbers":[1],"numbers":[]})");
    ASSERT_TRUE(sample.has_value());
    EXPECT_EQ(sample->count, 2);
    // The second origin replaces the whole first one, so x returns to 0 instead of keeping 1. In
    // the same way the empty array clears numbers rather than adding nothing to it.
    EXPECT_EQ(sample->origin, (Point{0, 5}));
    EXPECT_TRUE(sample->numbers.empty());
}

TEST(JsonCursor, UnknownValuesOfEveryKindAreSkipped) {
    // The strings "}" and "]" would end the skip too early if brackets were matched without regard
    // to quotes. Reading count afterwards shows that the cursor stopped at the right place.
    const auto sample =
        Read<Sample>(R"({"a":{"b":[1,{"c":"}"},[],{}],"d":null},"e":[true,false,null,-1.5e-3,"]"],"f":"x","count":9})");
    ASSERT_TRUE(sample.has_value()) << sample.error().Message();
    EXPECT_EQ(sample->count, 9);
}

TEST(JsonText, MemberTextIsTheRawValueOfTheLastMemberOfThatName) {
    const auto member = MemberText(R"({"data":1, "data" : {"en":"X", "n":[1, 2]} ,"other":true})", "data");
    ASSERT_TRUE(member.has_value());
    // Spaces around the value are dropped, while those inside it stay as written.
    EXPECT_EQ(*member, R"({"en":"X", "n":[1, 2]})");
    // The member itself is complete, but the object is never closed, so the lookup fails.
    EXPECT_FALSE(MemberText(R"({"data":1)", "data").has_value());
    EXPECT_FALSE(MemberText(R"({"Data":1})", "data").has_value());
    // Only a top-level object is searched; an array holding a matching object is refused.
    EXPECT_FALSE(MemberText(R"([{"data":1}])", "data").has_value());

    const auto en = StringMember(R"({"en":"caf\u00e9"})", "en");
    ASSERT_TRUE(en.has_value());
    EXPECT_EQ(*en, "caf\xc3\xa9");
    // A number is not converted to text.
    EXPECT_FALSE(StringMember(R"({"en":3})", "en").has_value());
}

}  // namespace
}  // namespace wire::test
