// Labels: the width of their current text, tags excluded, for the ticker.
#include <gtest/gtest.h>

#include "ui/ui_scene.h"

namespace vh {
namespace {

using test::UiScene;

TEST(LabelWidth, FollowsTheCurrentTextAndItsSizes) {
  UiScene s;  // the fixture measures with the fixed estimate
  UiText* t = s.element("Ticker", 0, 0, 400, 40)->addComponent<UiText>();
  t->fontSize = 20;
  struct Case {
    std::string text;
    float width;
  };
  const std::vector<Case> cases = {
      {"", 0},
      {"abcd", 4 * 11},
      {"ab cd", 4 * 11 + 5.6f},
      {"$1.25<size=10> Million", 5 * 11 + 2.8f + 7 * 5.5f},
      {"<#fff200>abcd</color>", 4 * 11},
      {"a<sprite name=PriceUp>b", 11 + 20 + 11},
      {"abcdef\nab", 6 * 11},
      {"you\u2019ve", 6 * 11},
  };
  for (const auto& c : cases) {
    t->text = c.text;
    EXPECT_NEAR(t->preferredWidth(), c.width, 1e-3) << c.text;
  }
}

TEST(LabelWidth, PlainLabelsMeasureTheirTagsToo) {
  UiScene s;
  UiText* t = s.element("Label", 0, 0, 400, 40)->addComponent<UiText>();
  t->fontSize = 20;
  t->text = "<b>";
  t->richText = false;
  EXPECT_NEAR(t->preferredWidth(), 3 * 11, 1e-3);
}

#if VARNHOLT_HAS_WINDOW
// The font's metrics come with the window backend.
TEST(LabelWidth, RealFontMeasuresWiderTextWider) {
  UiScene s;
  s.ui.setMeasurer(makeTextMeasurer());  // the font's metrics when the window backend is linked
  UiText* t = s.element("Label", 0, 0, 400, 40)->addComponent<UiText>();
  t->fontSize = 24;
  t->text = "iiii";
  const float narrow = t->preferredWidth();
  t->text = "WWWW";
  const float wide = t->preferredWidth();
  EXPECT_GT(narrow, 0);
  EXPECT_GT(wide, narrow);
  t->fontSize = 48;
  EXPECT_NEAR(t->preferredWidth(), 2 * wide, wide * 0.1);
}

#endif

TEST(Label, PlainTextDropsTheTags) {
  UiScene s;
  UiText* t = s.element("Label", 0, 0, 400, 40)->addComponent<UiText>();
  t->text = "You have <#fff200>3 more</color> ad bonuses";
  EXPECT_EQ(t->plainText(), "You have 3 more ad bonuses");
}

}  // namespace
}  // namespace vh

namespace vh {
namespace {

#if VARNHOLT_HAS_WINDOW
TEST(LabelWidth, TheFontHasTheApostropheAndTheNoBreakSpace) {
  auto m = makeTextMeasurer();
  // A no-break space is as wide as a space; the typographic apostrophe is a glyph
  // of its own, not a missing-glyph box of the width of an "M".
  EXPECT_NEAR(m->width("a\u00A0b", 24), m->width("a b", 24), 0.5);
  const float apostrophe = m->width("\u2019", 24);
  EXPECT_GT(apostrophe, 0);
  EXPECT_LT(apostrophe, m->width("M", 24));
}
#endif

}  // namespace
}  // namespace vh

namespace vh {
namespace {

// A line as text: sprites as [name].
std::string lineText(const RichLine& l) {
  std::string out;
  for (const RichRun& r : l.runs) out += r.kind == RichRun::Kind::Sprite ? "[" + r.text + "]" : r.text;
  return out;
}

std::string joined(const std::vector<RichLine>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "|" : "") + lineText(lines[i]);
  return out;
}

// At size 20 the estimate gives a letter 11 units and a space 5.6.
TEST(LabelWrap, BreaksAtWordsWithinTheWidth) {
  struct Case {
    float width;
    std::string text;
    std::string lines;  // separated by '|'
  };
  const std::vector<Case> cases = {
      {0, "one two three", "one two three"},                  // no width: no wrapping
      {80, "one two three", "one two|three"},                  // "one two" is 71.6
      {71.5f, "one two three", "one|two|three"},
      {60, "one two three", "one|two|three"},
      {200, "one\ntwo three", "one|two three"},                // a line break stays
      {200, "one<br>two", "one|two"},
      {200, "ab\n", "ab|"},                                    // so does one at the end
      {30, "ab   cd", "ab|cd"},                                // the spaces at a wrap go
      {100, "  ab", "  ab"},                                   // leading spaces stay
      {100, "ab  ", "ab  "},                                   // and trailing ones
      {50, "abcdefghij", "abcd|efgh|ij"},                      // a word too wide is broken
      {50, "ab abcdefghij", "ab|abcd|efgh|ij"},
      {5, "W", "W"},                                           // one letter wider than the line stands alone
      {100, "<#ff0000>red words here</color> ok", "red words|here ok"},  // tags carry across
      {30, "a <sprite name=coin> b", "a|[coin]|b"},            // a sprite is 20 wide
      {40, "a<sprite name=coin> b", "a[coin]|b"},              // with no space, it sticks to its word
      {50, "<size=10>aaaa aaaa</size>", "aaaa aaaa"},          // a smaller size fits more
      {100, "you\u2019ve been away", "you\u2019ve|been away"},    // the apostrophe is one letter
  };
  EstimatedTextMeasurer m;
  for (const auto& c : cases) {
    const auto lines = breakRichLines(parseRichText(c.text, 20, Color{}), m, c.width);
    EXPECT_EQ(joined(lines), c.lines) << c.text << " in " << c.width;
    for (const RichLine& l : lines) {
      if (c.width > 0 && utf8Length(lineText(l)) > 1) {
        EXPECT_LE(l.width, c.width + 1e-3) << lineText(l);
      }
    }
  }
}

TEST(LabelWrap, LinesKeepTheirColoursSizesAndWidths) {
  EstimatedTextMeasurer m;
  const Color red{1, 0, 0, 1};
  const auto lines = breakRichLines(parseRichText("<#ff0000>red words here</color> ok", 20, Color{}), m, 100);
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_EQ(lines[1].runs.size(), 2u);
  EXPECT_EQ(lines[1].runs[0].text, "here");
  EXPECT_TRUE(lines[1].runs[0].color == red);
  EXPECT_EQ(lines[1].runs[1].text, " ok");
  EXPECT_TRUE(lines[1].runs[1].color == Color{});
  EXPECT_NEAR(lines[0].width, 8 * 11 + 5.6f, 1e-3);
  EXPECT_NEAR(lines[1].width, 6 * 11 + 5.6f, 1e-3);
  EXPECT_EQ(lines[0].breakSize, 0);  // wrapped, not broken by the text

  const auto sized = breakRichLines(parseRichText("a\n<size=40>\nb</size>", 20, Color{}), m, 0);
  ASSERT_EQ(sized.size(), 3u);
  EXPECT_EQ(sized[0].breakSize, 20);
  EXPECT_EQ(sized[1].breakSize, 40);  // an empty line is as high as its line break
}

TEST(LabelWrap, ALabelWrapsOnlyWhenAskedAndMeasuresItsLines) {
  UiScene s;
  UiText* t = s.element("Hint", 0, 0, 80, 200)->addComponent<UiText>();
  t->fontSize = 20;
  t->text = "one two three";
  EXPECT_EQ(joined(t->lines()), "one two three");  // every existing label stays on one line
  EXPECT_NEAR(t->preferredWidth(), 11 * 11 + 2 * 5.6f, 1e-3);
  t->wrap = true;
  EXPECT_EQ(joined(t->lines()), "one two|three");
  EXPECT_NEAR(t->preferredWidth(), 6 * 11 + 5.6f, 1e-3);
  EXPECT_NEAR(t->preferredHeight(), 2 * 20 * 1.17f, 1e-3);
  t->gameObject().getComponent<UiRect>()->setSize(60, 200);  // the rectangle narrows: lines follow
  EXPECT_EQ(joined(t->lines()), "one|two|three");
  t->text = "four five";
  EXPECT_EQ(joined(t->lines()), "four|five");
}

}  // namespace
}  // namespace vh
