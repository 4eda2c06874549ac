// Taps: the topmost shown element that catches taps takes them; a panel above a
// button keeps them from it; the driver's tap() refuses what a finger could not do.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/ui_scene.h"

namespace vh {
namespace {

using test::UiScene;

// Checks who gets a tap when elements overlap. Points go through hitTest, tapAt and tapPixel,
// which find the topmost element that catches taps and then the button it belongs to, while tap()
// aims at a given object and explains in words why it can't be tapped. The table of TapCase rows
// changes one scene in one way per row, and the remaining tests cover geometry, the driver's
// errors, the listeners of a button and groups drawn on top.
struct TapCase {
  std::string name;
  // Changes the scene made by the fixture before the tap at the button's centre.
  std::function<void(UiScene&, UiButton& button)> arrange;
  bool clicked;
  std::string caughtBy;  // the element that caught the tap
};

class TapAtPoint : public ::testing::TestWithParam<TapCase> {};

TEST_P(TapAtPoint, ReachesTheButtonOnlyWhenNothingCoversIt) {
  UiScene s;
  UiButton* b = s.button("Buy", 100, 50, 200, 80);
  int clicks = 0;
  b->addListener([&] { ++clicks; });
  GetParam().arrange(s, *b);
  const TapResult r = s.ui.tapAt({100, 50});
  // A click on some other button doesn't count. In the row "second_button_on_top" a button is hit,
  // but it isn't this one, so false is expected.
  EXPECT_EQ(r.clicked && r.button == b, GetParam().clicked);
  EXPECT_EQ(clicks, GetParam().clicked ? 1 : 0);
  // Stops the test here if nothing was hit, as the next line reads the target's name.
  ASSERT_NE(r.target, nullptr);
  EXPECT_EQ(r.target->name(), GetParam().caughtBy);
}

// Catching a tap and being clicked are separate things. The icon inside the button catches the tap
// and the button above it in the tree is still clicked, whereas a button that isn't interactable
// catches the tap and does nothing with it. The row names become test names, which may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TapAtPoint,
    ::testing::Values(
        TapCase{"bare_button", [](UiScene&, UiButton&) {}, true, "Buy"},
        TapCase{"panel_above_blocks",
                [](UiScene& s, UiButton&) { s.panel("Popup", 0, 0, 600, 400); }, false, "Popup"},
        TapCase{"panel_above_hidden",
                [](UiScene& s, UiButton&) { s.panel("Popup", 0, 0, 600, 400)->setActive(false); }, true, "Buy"},
        TapCase{"panel_image_disabled",
                [](UiScene& s, UiButton&) {
                  s.panel("Popup", 0, 0, 600, 400)->getComponent<UiImage>()->setEnabled(false);
                },
                true, "Buy"},
        TapCase{"panel_that_lets_taps_through",
                [](UiScene& s, UiButton&) { s.panel("Glow", 0, 0, 600, 400)->getComponent<UiImage>()->blocksTaps = false; },
                true, "Buy"},
        TapCase{"panel_elsewhere",
                [](UiScene& s, UiButton&) { s.panel("Side", -300, 0, 100, 100); }, true, "Buy"},
        TapCase{"label_on_the_button",
                [](UiScene& s, UiButton& b) {
                  // The label lies over the button's centre as its child, but text doesn't catch
                  // taps, so the button itself is the target.
                  GameObject* label = s.element("Label", 0, 0, 180, 60, &b.gameObject());
                  label->addComponent<UiText>()->text = "Buy";
                },
                true, "Buy"},
        TapCase{"icon_inside_the_button",
                [](UiScene& s, UiButton& b) { s.panel("Icon", 0, 0, 40, 40, &b.gameObject()); }, true, "Icon"},
        TapCase{"not_interactable",
                [](UiScene&, UiButton& b) { b.interactable = false; }, false, "Buy"},
        TapCase{"group_not_interactable",
                [](UiScene& s, UiButton&) { s.root->addComponent<UiGroup>()->interactable = false; }, false, "Buy"},
        TapCase{"group_alpha_zero_still_catches",
                [](UiScene& s, UiButton&) { s.root->addComponent<UiGroup>()->alpha = 0; }, true, "Buy"},
        TapCase{"second_button_on_top",
                [](UiScene& s, UiButton&) { s.button("Other", 100, 50, 50, 50); }, false, "Other"}),
    [](const ::testing::TestParamInfo<TapCase>& i) { return i.param.name; });

TEST(HitTest, EmptySpaceHitsNothing) {
  UiScene s;
  s.button("Buy", 100, 50, 200, 80);
  // The button covers x from 0 to 200 and y from 10 to 90, far from this point.
  const TapResult r = s.ui.tapAt({-400, -200});
  EXPECT_FALSE(r.clicked);
  EXPECT_EQ(r.target, nullptr);
}

TEST(HitTest, APanelDrawnBelowDoesNotBlock) {
  UiScene s;
  // Made before the button, so it is drawn first and lies below it. The second tap, at x = -300,
  // is on the backdrop but off the button.
  s.panel("Backdrop", 0, 0, 900, 500);
  UiButton* b = s.button("Buy", 100, 50, 200, 80);
  EXPECT_TRUE(s.ui.tapAt({100, 50}).clicked);
  EXPECT_EQ(b->clicks(), 1);
  EXPECT_EQ(s.ui.tapAt({-300, 0}).target->name(), "Backdrop");
}

TEST(HitTest, EdgesOfTheRectangle) {
  UiScene s;
  UiButton* b = s.button("Buy", 0, 0, 200, 80);
  // A 200 by 80 button centred on the origin reaches to 100 and 40 units. (99, 39) is just inside
  // a corner; 101 and -41 are each one unit outside.
  EXPECT_EQ(s.ui.hitTest({99, 39}).button, b);
  EXPECT_EQ(s.ui.hitTest({101, 0}).button, nullptr);
  EXPECT_EQ(s.ui.hitTest({0, -41}).button, nullptr);
}

TEST(HitTest, RotatedAndScaledButtons) {
  UiScene s;
  UiButton* b = s.button("Needle", 0, 0, 200, 20);
  b->gameObject().transform().rotation = 90;  // now tall and thin
  // After the quarter turn the button is 20 wide and 200 tall, so the point 90 units up hits and
  // the one 90 units to the side misses.
  EXPECT_EQ(s.ui.hitTest({0, 90}).button, b);
  EXPECT_EQ(s.ui.hitTest({90, 0}).button, nullptr);
  b->gameObject().transform().rotation = 0;
  b->gameObject().transform().scale = {2, 2, 1};
  // Doubled, the button reaches 200 units to each side, so 190 is a hit; at its plain size it
  // would end at 100.
  EXPECT_EQ(s.ui.hitTest({190, 0}).button, b);
}

TEST(HitTest, PixelsMapToTheScreenCentre) {
  UiScene s(1920, 1080);  // two pixels to a unit
  // Pixels count downwards while world units count upwards, hence the minus in the sum below. The
  // button reaches only 20 pixels from its centre, so a wrong sign, which would give pixel row
  // 640, misses it.
  UiButton* b = s.button("Buy", 100, 50, 20, 20);
  // World (100, 50) is pixel (960 + 200, 540 - 100).
  EXPECT_TRUE(s.ui.tapPixel(1160, 440).clicked);
  EXPECT_EQ(b->clicks(), 1);
}

TEST(Tap, TheDriverTapFollowsTheSameRules) {
  struct Case {
    std::string name;
    std::function<void(UiScene&, UiButton&)> arrange;
    std::string error;  // "" when the tap goes through
  };
  // A hidden button, a hidden parent and a disabled button all give the same message, "is not
  // shown". The texts carry the object's full path, and the one for a covered button also names
  // what covers it.
  const std::vector<Case> cases = {
      {"shown", [](UiScene&, UiButton&) {}, ""},
      {"hidden", [](UiScene&, UiButton& b) { b.gameObject().setActive(false); }, "Canvas/Buy is not shown"},
      {"parent_hidden", [](UiScene& s, UiButton&) { s.root->setActive(false); }, "Canvas/Buy is not shown"},
      {"button_disabled", [](UiScene&, UiButton& b) { b.setEnabled(false); }, "Canvas/Buy is not shown"},
      {"not_interactable", [](UiScene&, UiButton& b) { b.interactable = false; }, "Canvas/Buy is not interactable"},
      {"covered", [](UiScene& s, UiButton&) { s.panel("Popup", 0, 0, 900, 500); }, "Canvas/Buy is covered by Canvas/Popup"},
      {"no_area", [](UiScene&, UiButton& b) { b.gameObject().getComponent<UiRect>()->setSize(0, 0); },
       "Canvas/Buy has no area to tap"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene for each case, so that a panel or a hidden parent doesn't carry over into the
    // next one.
    UiScene s;
    UiButton* b = s.button("Buy", 100, 50, 200, 80);
    int clicks = 0;
    b->addListener([&] { ++clicks; });
    c.arrange(s, *b);
    const TapResult r = s.ui.tap(b->gameObject());
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.clicked, c.error.empty());
    EXPECT_EQ(clicks, c.error.empty() ? 1 : 0);
  }
}

TEST(Tap, AnObjectWithoutAButton) {
  UiScene s;
  GameObject* p = s.panel("Popup", 0, 0, 100, 100);
  EXPECT_EQ(s.ui.tap(*p).error, "Canvas/Popup has no button");
}

TEST(Button, ListenersAddedAndRemovedAtRunTime) {
  UiScene s;
  UiButton* b = s.button("Row", 0, 0, 100, 100);
  std::vector<std::string> calls;
  // Captured arguments, as a list binds each row's button to its own index.
  for (int row = 0; row < 3; ++row) b->addListener([&calls, row] { calls.push_back("row " + std::to_string(row)); });
  const auto extra = b->addListener([&] { calls.push_back("extra"); });
  EXPECT_EQ(b->listenerCount(), 4u);
  EXPECT_TRUE(b->removeListener(extra));
  // The identifier is used up by the first removal, so the second finds nothing and returns false.
  EXPECT_FALSE(b->removeListener(extra));
  s.ui.tap(b->gameObject());
  EXPECT_EQ(calls, (std::vector<std::string>{"row 0", "row 1", "row 2"}));
  b->removeAllListeners();
  calls.clear();
  s.ui.tap(b->gameObject());
  EXPECT_TRUE(calls.empty());
  // The tap without listeners still counts as a click: the button counts taps, not calls.
  EXPECT_EQ(b->clicks(), 2);
}

TEST(Button, AListenerRemovedDuringAClickDoesNotRun) {
  UiScene s;
  UiButton* b = s.button("Row", 0, 0, 100, 100);
  std::vector<int> calls;
  // Declared before the first listener, which captures it by reference, and filled in once the
  // second listener exists. By the time of the click it holds the right identifier.
  UiButton::ListenerId second = 0;
  b->addListener([&] {
    calls.push_back(1);
    b->removeListener(second);
    b->addListener([&] { calls.push_back(3); });  // joins from the next click
  });
  second = b->addListener([&] { calls.push_back(2); });
  b->click();
  EXPECT_EQ(calls, (std::vector<int>{1}));
  calls.clear();
  // The first listener runs again and adds yet another one, which also waits for the following
  // click. That is why there is a single 3 here.
  b->click();
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST(Button, AddedAtRunTimeTakesTheImageOfItsObject) {
  UiScene s;
  GameObject* o = s.panel("Icon", 0, 0, 50, 50);
  UiButton* b = o->getComponent<UiButton>();
  // The panel comes with an image but no button; the button added afterwards finds that image on
  // its own object.
  ASSERT_EQ(b, nullptr);
  b = o->addComponent<UiButton>();
  EXPECT_EQ(b->targetImage(), o->getComponent<UiImage>());
  EXPECT_TRUE(s.ui.tap(*o).clicked);
}

TEST(Button, SceneActionsSendMessages) {
  UiScene s;
  UiButton* b = s.button("Help", 0, 0, 50, 50);
  // The number in the brackets arrives as an int payload, which std::get<int> below insists on by
  // throwing for other kinds. Empty brackets send a message without a payload.
  b->onClick = {"send:OnShowTutorial(4)", "send:OnPing()"};
  std::vector<std::string> got;
  s.engine.bus().listen("OnShowTutorial", [&](const Message& m) { got.push_back("tutorial " + std::to_string(std::get<int>(m.payload))); });
  s.engine.bus().listen("OnPing", [&](const Message& m) { got.push_back(std::string("ping ") + std::string(payloadKind(m.payload))); });
  s.ui.tap(b->gameObject());
  EXPECT_EQ(got, (std::vector<std::string>{"tutorial 4", "ping none"}));
}

// A message box raised under one panel while another, later panel covers the
// screen: marked "onTop", it is drawn last (with what lies under it) and takes
// the tap; unmarked, the later panel keeps it.
TEST(OnTop, AGroupOnTopIsDrawnAndTappedOverEverythingElse) {
  for (const bool onTop : {false, true}) {
    SCOPED_TRACE(onTop ? "on top" : "in its place");
    UiScene s;
    GameObject* screens = s.element("Screens", 0, 0, 960, 540);
    GameObject* box = s.panel("NoAds", 0, 0, 300, 200, screens);
    // The mark sits on the box alone, yet its child button is drawn last and gets the tap, so it
    // holds for the whole subtree.
    if (onTop) box->addComponent<UiGroup>()->onTop = true;
    UiButton* ok = s.button("OK", 0, -50, 100, 40, box);
    // Made last, this panel would win both the drawing order and the tap at the button's place if
    // the box weren't marked.
    s.panel("Wheel", 0, 0, 960, 540);  // a later root over the whole screen
    const std::vector<UiNode>& nodes = s.ui.drawList();
    ASSERT_FALSE(nodes.empty());
    EXPECT_EQ(nodes.back().object->name(), onTop ? "OK" : "Wheel") << "what is drawn last";
    const TapResult r = s.ui.tapAt({0, -50});
    EXPECT_EQ(r.clicked && r.button == ok, onTop);
    EXPECT_EQ(s.ui.tap(ok->gameObject()).error.empty(), onTop);
    // Hidden, it is neither drawn nor tapped.
    box->setActive(false);
    s.ui.drawList();
    EXPECT_EQ(s.ui.nodeOf(ok->gameObject()), nullptr);
    // A hidden box loses its claim to the top even when marked, so the tap falls to the panel in
    // both rounds.
    EXPECT_EQ(s.ui.tapAt({0, -50}).target->name(), "Wheel");
  }
}

}  // namespace
}  // namespace vh
