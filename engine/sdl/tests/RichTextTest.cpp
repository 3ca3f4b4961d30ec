/*
 * Checks how marked-up text becomes styled runs. Parse() takes the text with a base colour and
 * size and returns its runs in order, each with the style in force where it stands, while
 * StripTags() gives just the text that would be shown. ParseColor() is checked by itself for the
 * forms a colour value may take.
 */
#include <gtest/gtest.h>

#include "engine/render/Colors.h"
#include "engine/ui/RichText.h"

namespace engine::ui {
namespace {

constexpr Color kBase{0.1f, 0.2f, 0.3f, 1.0f};
const Color kYellow = *render::ParseColor("yellow");

TEST(RichText, CountdownTagColoursOnlyTheNumber) {
    const auto runs = RichText::Parse("New game in <color=yellow>5</color> Sec", kBase, 40);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0], (TextRun{"New game in ", kBase, 40, false}));
    // The last flag is set for a run inside a colour tag.
    EXPECT_EQ(runs[1], (TextRun{"5", kYellow, 40, false, true}));
    EXPECT_EQ(runs[2], (TextRun{" Sec", kBase, 40, false}));
}

TEST(RichText, NestedTagsRestoreTheOuterStyle) {
    // Styles stack: d is red, bold and 20, and each closing tag undoes just its own layer, so e is
    // back to kBase, f to 40 and g to plain.
    const auto runs = RichText::Parse("a<b>b<size=20>c<color=#ff0000>d</color>e</size>f</b>g", kBase, 40);
    ASSERT_EQ(runs.size(), 7u);
    EXPECT_EQ(runs[1], (TextRun{"b", kBase, 40, true}));
    EXPECT_EQ(runs[3], (TextRun{"d", render::FromBytes(255, 0, 0), 20, true, true}));
    EXPECT_EQ(runs[4], (TextRun{"e", kBase, 20, true}));
    EXPECT_EQ(runs[6], (TextRun{"g", kBase, 40, false}));
}

// Whatever is not a tag we know is shown as written: no text is ever lost.
TEST(RichText, UnknownOrBrokenMarkupStaysText) {
    struct Case {
        const char* markup;
        const char* shown;
    };
    // A tag needs a known name and a usable value; -3 and 99999 are refused as sizes. A closing
    // tag with nothing to close stays as text, but a known tag left open is still removed.
    const Case cases[] = {
        {"1 < 2", "1 < 2"},
        {"<i>x</i>", "<i>x</i>"},
        {"<color=nonsense>x</color>", "<color=nonsense>x</color>"},
        {"<size=-3>x", "<size=-3>x"},
        {"<size=99999>x", "<size=99999>x"},
        {"a</b>", "a</b>"},
        {"<<b>x</b>", "<x"},
        {"<color=red>open to the end", "open to the end"},
        {"<color=#12>x", "<color=#12>x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RichText::StripTags(c.markup), c.shown) << c.markup;
    }
}

TEST(RichText, ColourValueForms) {
    struct Case {
        const char* value;
        Color expected;
    };
    // Short hex doubles each digit, eight digits end in alpha (hex 80 is 128), quotes are dropped
    // and case is ignored.
    const Case cases[] = {
        {"#fff", render::FromBytes(255, 255, 255)},
        {"#00FF0080", render::FromBytes(0, 255, 0, 128)},
        {"\"red\"", render::FromBytes(255, 0, 0)},
        {"Gray", render::FromBytes(128, 128, 128)},
    };
    for (const Case& c : cases) {
        const auto parsed = render::ParseColor(c.value);
        ASSERT_TRUE(parsed) << c.value;
        EXPECT_EQ(render::ToRgba8(*parsed), render::ToRgba8(c.expected)) << c.value;
    }
    EXPECT_FALSE(render::ParseColor("#ggg"));
    EXPECT_FALSE(render::ParseColor(""));
}

}  // namespace
}  // namespace engine::ui
