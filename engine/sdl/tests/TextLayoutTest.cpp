/*
 * Checks how marked-up text is broken into lines and placed in a box. Markup is parsed into styled
 * runs, which the layout then measures with a rasterizer of fixed character sizes, so every
 * expected position can be worked out by hand. The cases cover wrapping at spaces and newlines,
 * words too long for the box, alignment, and runs that share a line or a word.
 */
#include <gtest/gtest.h>

#include "engine/render/NullTextRasterizer.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {
namespace {

// The null rasterizer makes every character half the font size wide and a line
// the font size tall: at size 20, 10 pixels a character, 20 a line.
class TextLayoutTest : public ::testing::Test {
protected:
    TextLayoutResult Arrange(std::string_view markup, TextLayoutOptions options) {
        // The base size of 20 is what all the pixel figures in these tests rest on.
        const auto runs = RichText::Parse(markup, Color{}, 20);
        return TextLayout::Arrange(runs, options, fonts_);
    }

    render::NullTextRasterizer fonts_;
};

TEST_F(TextLayoutTest, WrapsAtSpacesAndDropsTheBreakingSpace) {
    // "aaa bbb" is 7 characters, 70 pixels, and fits in 75; adding " ccc" would need 110. The
    // space at the break counts neither in the first line's width nor in the second line's start.
    const auto layout = Arrange("aaa bbb ccc", {75.0f, 100.0f});
    ASSERT_EQ(layout.lines, 2);
    ASSERT_EQ(layout.runs.size(), 2u);
    EXPECT_EQ(layout.runs[0].text, "aaa bbb");
    EXPECT_EQ(layout.runs[1].text, "ccc");
    EXPECT_FLOAT_EQ(layout.runs[1].x, 0.0f);
    EXPECT_FLOAT_EQ(layout.runs[1].y, 20.0f);
    EXPECT_FLOAT_EQ(layout.width, 70.0f);
}

TEST_F(TextLayoutTest, WithoutWrappingOnlyNewlinesBreak) {
    // The last field turns wrapping off, so the 70-pixel first line stays whole in a 30-pixel box.
    const auto layout = Arrange("aaa bbb\nccc", {TextLayoutOptions{30.0f, 100.0f, {}, {}, false}});
    ASSERT_EQ(layout.lines, 2);
    EXPECT_EQ(layout.runs[0].text, "aaa bbb");
    EXPECT_EQ(layout.runs[1].text, "ccc");
}

TEST_F(TextLayoutTest, AWordWiderThanTheBoxGetsItsOwnLine) {
    // The long word is 12 characters, 120 pixels in a box of 50. Without breakLongWords it
    // overflows instead of being split, and its neighbours go on lines of their own.
    const auto layout = Arrange("a verylongword b", {50.0f, 100.0f});
    ASSERT_EQ(layout.lines, 3);
    EXPECT_EQ(layout.runs[1].text, "verylongword");
}

TEST_F(TextLayoutTest, BrokenLongWordsFillLinesBetweenCharacters) {
    TextLayoutOptions options{50.0f, 200.0f};
    options.breakLongWords = true;
    // The path is 15 characters and a line holds 5, which gives three pieces. It starts on a fresh
    // line instead of filling the space left after "a", hence 5 lines in all.
    const auto layout = Arrange("a /very/long/path b", options);
    ASSERT_EQ(layout.lines, 5);
    const std::vector<std::string> expected = {"a", "/very", "/long", "/path", "b"};
    ASSERT_EQ(layout.runs.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(layout.runs[i].text, expected[i]) << i;
        EXPECT_LE(layout.runs[i].width, 50.0f) << i;
    }
    // Multi-byte characters are never cut in the middle, and a box narrower
    // than one character still puts one on each line.
    options.boxWidth = 5.0f;
    // Two characters of two bytes each: a cut by bytes would give broken text, and a strict width
    // limit of 5 pixels would never place a 10-pixel character.
    const auto narrow = Arrange("\xc3\xa9\xc3\xa9", options);
    ASSERT_EQ(narrow.lines, 2);
    EXPECT_EQ(narrow.runs[0].text, "\xc3\xa9");
}

TEST_F(TextLayoutTest, AlignsLinesAndTheBlock) {
    struct Case {
        HorizontalAlignment h;
        VerticalAlignment v;
        float x;
        float y;
    };
    // "abc" measures 30 by 20 in a box of 100 by 100, leaving 70 and 80 to share out: half of each
    // when centred (35, 40), all of it at the right and bottom.
    const Case cases[] = {
        {HorizontalAlignment::Left, VerticalAlignment::Top, 0.0f, 0.0f},
        {HorizontalAlignment::Center, VerticalAlignment::Middle, 35.0f, 40.0f},
        {HorizontalAlignment::Right, VerticalAlignment::Bottom, 70.0f, 80.0f},
    };
    for (const Case& c : cases) {
        const auto layout = Arrange("abc", {100.0f, 100.0f, c.h, c.v, true});
        ASSERT_EQ(layout.runs.size(), 1u);
        EXPECT_FLOAT_EQ(layout.runs[0].x, c.x);
        EXPECT_FLOAT_EQ(layout.runs[0].y, c.y);
    }
}

TEST_F(TextLayoutTest, ColouredRunsFollowEachOtherOnALine) {
    const auto layout = Arrange("ab <color=yellow>12</color> s", {200.0f, 50.0f});
    ASSERT_EQ(layout.runs.size(), 3u);
    // "ab " takes 30 pixels with its space, and "12" takes 20 more, so the last run starts at 50
    // with its own leading space.
    EXPECT_FLOAT_EQ(layout.runs[1].x, 30.0f);
    EXPECT_FLOAT_EQ(layout.runs[1].width, 20.0f);
    EXPECT_EQ(layout.runs[1].color, *render::ParseColor("yellow"));
    EXPECT_FLOAT_EQ(layout.runs[2].x, 50.0f);
}

// A tag inside a word must not become a place to break the word.
TEST_F(TextLayoutTest, ATagInsideAWordKeepsItWhole) {
    // "xx ab" is exactly 50 pixels and would fit, but "cd" belongs to the same word. Both runs
    // must therefore move to the second line together.
    const auto layout = Arrange("xx ab<b>cd</b>", {50.0f, 100.0f});
    ASSERT_EQ(layout.lines, 2);
    EXPECT_EQ(layout.runs[1].text, "ab");
    EXPECT_FLOAT_EQ(layout.runs[1].y, 20.0f);
    EXPECT_FLOAT_EQ(layout.runs[2].y, 20.0f);
}

}  // namespace
}  // namespace engine::ui
