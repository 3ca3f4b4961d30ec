/*
 * Checks the text helpers of the base layer: UTF-8 validation, hex digits and JSON string writing.
 * The JSON library serves as the reference for valid text, while replaced bytes are compared with
 * outputs written out by hand.
 */
#include <cctype>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/HexDigit.h"
#include "base/JsonString.h"
#include "base/Utf8.h"

namespace {

TEST(Utf8, AcceptsWellFormedTextOnly) {
    const struct {
        const char* name;
        std::string text;
        bool valid;
    } cases[] = {
        {"empty", "", true},
        {"ascii longer than a word", "a plain ASCII text of some length", true},
        {"two bytes", "caf\xC3\xA9", true},
        {"three bytes", "\xE2\x82\xAC", true},
        {"four bytes, the last code point", "\xF4\x8F\xBF\xBF", true},
        {"lone continuation", "\x80", false},
        {"overlong", "\xC0\x80", false},
        {"overlong three", "\xE0\x80\x80", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"cut by the end", "ascii then \xE2\x82", false},
        {"bad byte after eight ASCII", "12345678\xFF", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(base::IsValidUtf8(c.text), c.valid) << c.name;
    // Position 1 skips the letter, so the length counts only the three-byte sequence; with its
    // last byte cut off the answer is 0.
    EXPECT_EQ(base::Utf8SequenceLength("a\xE2\x82\xAC", 1), 3U);
    EXPECT_EQ(base::Utf8SequenceLength("a\xE2\x82", 1), 0U);
}

TEST(HexDigit, ReadsBothCasesAndNothingElse) {
    const std::string digits = "0123456789abcdef";
    for (int value = 0; value < 16; ++value) {
        // The decimal digits have no upper case, so for them both checks pass the same character.
        EXPECT_EQ(base::HexDigitValue(digits[value]), value) << digits[value];
        EXPECT_EQ(base::HexDigitValue(static_cast<char>(std::toupper(digits[value]))), value) << digits[value];
    }
    // Several of these sit right beside a valid range, such as '/' and ':' around the decimal
    // digits or '@' just before 'A', and so catch a bound that is off by one.
    for (const char other : {'g', 'G', '/', ':', '@', '`', ' ', '\0', '\xFF'})
        EXPECT_EQ(base::HexDigitValue(other), -1) << static_cast<int>(other);
}

TEST(JsonString, WritesWhatTheJsonLibraryWritesForValidText) {
    for (const std::string text : {"", "plain", "quote \" and \\ slash", "tab\tline\nreturn\r\b\f", "ctl \x01\x1f",
                                   "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB2"}) {
        // The prefix shows that the function appends and leaves what the string already held.
        std::string out = "prefix:";
        base::AppendJsonString(out, text);
        EXPECT_EQ(out, "prefix:" + nlohmann::json(text).dump()) << text;
    }
}

// Replacement goes byte by byte, so the cut sequence E2 82 gives two replacement characters. The
// last case mixes a quote, a valid two-byte letter, a stray byte and a newline, which shows that
// escaping still works on the path that replaces.
TEST(JsonString, ReplacesEveryInvalidByte) {
    const struct {
        std::string text;
        std::string written;
    } cases[] = {
        {"bad \xFF\xFE byte", "\"bad \xEF\xBF\xBD\xEF\xBF\xBD byte\""},
        {"cut \xE2\x82", "\"cut \xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\"\xC3\xA9\x80\n", "\"\\\"\xC3\xA9\xEF\xBF\xBD\\n\""},
    };
    for (const auto& c : cases) {
        std::string out;
        base::AppendJsonString(out, c.text);
        EXPECT_EQ(out, c.written);
        EXPECT_TRUE(nlohmann::json::accept(out)) << out;
    }
}

}  // namespace
