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
