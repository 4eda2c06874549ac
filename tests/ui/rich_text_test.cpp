// The rich-text markup of labels: the strings the game writes into its labels,
// parsed into runs.
#include "platform/rich_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vh {
namespace {

using Kind = RichRun::Kind;

const Color kWhite{1, 1, 1, 1};
// The same colour as the #fff200 tag in the table: 0xF2 is 242, so green is 242 / 255, about
// 0.949.
const Color kYellow{1, 0xF2 / 255.0f, 0, 1};

struct Expected {
  Kind kind;
  std::string text;
  float size;
  Color color;
};

// The name becomes the last part of the test's name, so it must be unique in the table and hold
// only letters, digits and underscores.
struct Case {
  std::string name;
  std::string input;
  std::vector<Expected> runs;
};

// Turns channels of 0 to 255 into the 0 to 1 range of Color, opaque unless an alpha is given: 0x80
// is 128, so a is about 0.502.
Color hex(unsigned r, unsigned g, unsigned b, unsigned a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

class RichTextTable : public ::testing::TestWithParam<Case> {};

// The base style is size 30 in white, so a run outside a tag is expected with exactly these
// values, and a relative size is taken from 30: 50% gives 15.
TEST_P(RichTextTable, ParsesIntoRuns) {
  const Case& c = GetParam();
  const auto runs = parseRichText(c.input, 30, kWhite);
  // This has to stop the test on a mismatch, since the loop indexes both vectors by the same i and
  // would read past the end of a shorter expected list.
  ASSERT_EQ(runs.size(), c.runs.size()) << c.input;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE("run " + std::to_string(i));
    EXPECT_EQ(runs[i].kind, c.runs[i].kind);
    EXPECT_EQ(runs[i].text, c.runs[i].text);
    EXPECT_FLOAT_EQ(runs[i].size, c.runs[i].size);
    // Neighbouring 8-bit levels lie about 0.0039 apart, so this tolerance absorbs float rounding
    // but still catches a channel that is off by one level.
    EXPECT_NEAR(runs[i].color.r, c.runs[i].color.r, 1e-6);
    EXPECT_NEAR(runs[i].color.g, c.runs[i].color.g, 1e-6);
    EXPECT_NEAR(runs[i].color.b, c.runs[i].color.b, 1e-6);
    EXPECT_NEAR(runs[i].color.a, c.runs[i].color.a, 1e-6);
  }
}

// Size and colour are closed independently, not as a stack. In nested_and_closed, </size> comes
// while the colour is still open, so "c" goes back to 30 but stays black, and only "d" is white
// again. A run is made only where there is content: a tag with nothing after it adds none, and
// dropped stray closing tags do not split the text around them, so "x" and "y" come out as one
// run. A sprite run carries the sprite's name as its text, a line break carries none. Markup that
// cannot be read stays in the text as written.
INSTANTIATE_TEST_SUITE_P(
    LabelStrings, RichTextTable,
    ::testing::Values(
        Case{"plain", "Markets rise and fall all the time.",
             {{Kind::Text, "Markets rise and fall all the time.", 30, kWhite}}},
        // The cash counter leaves its size tag open: the word takes the smaller size.
        Case{"unclosed_size", "$1.25<size=18> Million",
             {{Kind::Text, "$1.25", 30, kWhite}, {Kind::Text, " Million", 18, kWhite}}},
        Case{"unclosed_size_nothing_after", "$950<size=25>", {{Kind::Text, "$950", 30, kWhite}}},
        Case{"short_colour_form", "You have <#fff200>3 more</color> ad bonuses",
             {{Kind::Text, "You have ", 30, kWhite},
              {Kind::Text, "3 more", 30, kYellow},
              {Kind::Text, " ad bonuses", 30, kWhite}}},
        Case{"colour_with_alpha", "Watch Ad for <color=#00FF01FF>double earnings </color>($2.50 Million)",
             {{Kind::Text, "Watch Ad for ", 30, kWhite},
              {Kind::Text, "double earnings ", 30, hex(0, 255, 1)},
              {Kind::Text, "($2.50 Million)", 30, kWhite}}},
        Case{"unclosed_colour_runs_to_end", "<color=#00D5FFFF>(we have gift as thanks)",
             {{Kind::Text, "(we have gift as thanks)", 30, hex(0, 0xD5, 255)}}},
        Case{"colour_six_digits", "<color=#FF0000>red</color>", {{Kind::Text, "red", 30, hex(255, 0, 0)}}},
        Case{"translucent", "<color=#FFFFFF80>half</color>", {{Kind::Text, "half", 30, hex(255, 255, 255, 0x80)}}},
        Case{"inline_sprite", "Coin $5.00 <sprite name=PriceUp> ",
             {{Kind::Text, "Coin $5.00 ", 30, kWhite},
              {Kind::Sprite, "PriceUp", 30, kWhite},
              {Kind::Text, " ", 30, kWhite}}},
        Case{"quoted_sprite", "<sprite name=\"Chip\">", {{Kind::Sprite, "Chip", 30, kWhite}}},
        Case{"line_break_char", "Help us by rating the the game.\n<color=#00D5FFFF>(gift)",
             {{Kind::Text, "Help us by rating the the game.", 30, kWhite},
              {Kind::LineBreak, "", 30, kWhite},
              {Kind::Text, "(gift)", 30, hex(0, 0xD5, 255)}}},
        Case{"br_tag", "one<br>two",
             {{Kind::Text, "one", 30, kWhite}, {Kind::LineBreak, "", 30, kWhite}, {Kind::Text, "two", 30, kWhite}}},
        Case{"nested_and_closed", "<size=20>a<color=#000000>b</size>c</color>d",
             {{Kind::Text, "a", 20, kWhite},
              {Kind::Text, "b", 20, hex(0, 0, 0)},
              {Kind::Text, "c", 30, hex(0, 0, 0)},
              {Kind::Text, "d", 30, kWhite}}},
        Case{"stray_closing_tags_dropped", "</color>x</size>y", {{Kind::Text, "xy", 30, kWhite}}},
        Case{"percent_size", "<size=50%>small", {{Kind::Text, "small", 15, kWhite}}},
        Case{"unknown_tag_kept", "<b>bold</b>", {{Kind::Text, "<b>bold</b>", 30, kWhite}}},
        Case{"lone_angle_kept", "a < b <size=10>c",
             {{Kind::Text, "a < b ", 30, kWhite}, {Kind::Text, "c", 10, kWhite}}},
        Case{"bad_colour_kept", "<color=#XYZ>t", {{Kind::Text, "<color=#XYZ>t", 30, kWhite}}},
        Case{"typographic_apostrophe", "Only consider higher risk investments once you\u2019ve built up",
             {{Kind::Text, "Only consider higher risk investments once you\u2019ve built up", 30, kWhite}}},
        Case{"no_break_space", "Tycoon\u00A0Investors", {{Kind::Text, "Tycoon\u00A0Investors", 30, kWhite}}},
        Case{"open_tag_at_end", "tail <size=", {{Kind::Text, "tail <size=", 30, kWhite}}}),
    [](const ::testing::TestParamInfo<Case>& i) { return i.param.name; });

// With the last argument false no tag is interpreted, so the text stays in one run with its angle
// brackets.
TEST(RichText, PlainModeKeepsTagsAsText) {
  const auto runs = parseRichText("<size=10>x", 30, kWhite, false);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "<size=10>x");
}

TEST(RichText, PlainTextDropsTags) {
  EXPECT_EQ(richPlainText("$1.25<size=18> Million"), "$1.25 Million");
  // A sprite counts as one character, U+FFFC, whose UTF-8 bytes are EF BF BC. The literal is split
  // before "b" because b is a hex digit and would otherwise be read as part of the \xBC escape.
  EXPECT_EQ(richPlainText("a<sprite name=PriceUp>b"), "a\xEF\xBF\xBC" "b");
  EXPECT_EQ(richPlainText("a<br>b"), "a\nb");
}

TEST(RichText, HexColours) {
  Color c;
  EXPECT_TRUE(parseHexColor("#fff200", c));
  EXPECT_NEAR(c.g, 0xF2 / 255.0f, 1e-6);
  // In the three-digit form a digit stands for a doubled pair, so F becomes FF and red is 255 /
  // 255 = 1.
  EXPECT_TRUE(parseHexColor("#F00", c));
  EXPECT_FLOAT_EQ(c.r, 1);
  EXPECT_FALSE(parseHexColor("#12345", c));
  EXPECT_FALSE(parseHexColor("#GG0000", c));
}

TEST(RichText, CodePointsCountedOnce) {
  // The apostrophe takes three bytes in UTF-8, so the string is 8 bytes long but 6 code points;
  // the no-break space below takes two bytes and also counts once.
  EXPECT_EQ(utf8Length("you\u2019ve"), 6u);
  EXPECT_EQ(utf8Length("a\u00A0b"), 3u);
}

}  // namespace
}  // namespace vh
