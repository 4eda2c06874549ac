// Both layouts of a scene file: the copy that shows follows the device's reading,
// the anchors place each copy's elements on the screen, and taps reach only the
// copy that shows.
#include <gtest/gtest.h>

#include <vector>

#include "platform/add_ons.h"
#include "platform/engine.h"
#include "platform/orientation.h"
#include "platform/ui.h"
#include "platform/ui_rect.h"

namespace vh {
namespace {

// Loads a scene that holds a landscape and a portrait copy of one layout, and checks which copy
// shows, where its elements land and which taps get through. A test first calls start(), which
// builds a new engine, sets the reading and screen size ahead of the load and runs one frame.
// turn() then changes the same three values on the running engine and runs another frame. The bus
// listener adds the number of each accepted buy tap to taps.
class Layouts : public ::testing::Test {
 protected:
  void start(DeviceOrientation o, int w, int h) {
    EngineServices s;
    s.assets = std::string(VARNHOLT_TEST_DIR) + "/data";
    engine = std::make_unique<Engine>(std::move(s));
    installAddOns(*engine);
    engine->device().orientation = o;
    engine->device().screenWidth = w;
    engine->device().screenHeight = h;
    ASSERT_TRUE(engine->loadSceneNow("UiLayouts")) << engine->loadError();
    // std::get throws unless the payload holds an int, so the scene's buttons must send one.
    engine->bus().listen("OnBuyTapped", [this](const Message& m) { taps.push_back(std::get<int>(m.payload)); });
    engine->frame(1.0 / 60);
  }
  void turn(DeviceOrientation o, int w, int h) {
    engine->device().orientation = o;
    engine->device().screenWidth = w;
    engine->device().screenHeight = h;
    engine->frame(1.0 / 60);
  }
  // Uses findAny() because one of the two copies is inactive at the time. Each call also checks
  // that exactly one copy is active, so a true or false answer stands for both.
  bool portraitShows() const {
    const bool port = engine->findAny("Canvas/Portrait")->activeSelf();
    EXPECT_NE(port, engine->findAny("Canvas/LandScape")->activeSelf());
    return port;
  }
  // Gives an element's bounds in world units. drawList() runs first so that the nodes match the
  // latest frame. An element that is not drawn has no node: that fails the test and gives an empty
  // box, not a null dereference.
  UiBox box(const char* path) {
    UiSystem& ui = UiSystem::of(*engine);
    ui.drawList();
    const UiNode* n = ui.nodeOf(*engine->findAny(path));
    EXPECT_NE(n, nullptr) << path << " is not drawn";
    return n ? n->worldBounds() : UiBox{};
  }

  std::unique_ptr<Engine> engine;
  std::vector<int> taps;
};

TEST_F(Layouts, TheFirstFrameChoosesByReadingThenByShape) {
  struct Case {
    DeviceOrientation reading;
    int w, h;
    bool portrait;
  };
  // FaceUp, FaceDown and Unknown say nothing about the layout, so the shape decides: FaceUp at
  // 960x540 gives landscape, at 540x960 portrait.
  const std::vector<Case> cases = {
      {DeviceOrientation::LandscapeLeft, 960, 540, false}, {DeviceOrientation::LandscapeRight, 960, 540, false},
      {DeviceOrientation::Portrait, 540, 960, true},       {DeviceOrientation::PortraitUpsideDown, 540, 960, true},
      {DeviceOrientation::FaceUp, 960, 540, false},        {DeviceOrientation::FaceUp, 540, 960, true},
      {DeviceOrientation::FaceDown, 540, 960, true},       {DeviceOrientation::Unknown, 960, 540, false},
      {DeviceOrientation::Unknown, 540, 960, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.reading)) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
    start(c.reading, c.w, c.h);
    EXPECT_EQ(portraitShows(), c.portrait);
  }
}

TEST_F(Layouts, TurningSwitchesLayingFlatKeeps) {
  start(DeviceOrientation::LandscapeLeft, 960, 540);
  EXPECT_FALSE(portraitShows());
  turn(DeviceOrientation::Portrait, 540, 960);
  EXPECT_TRUE(portraitShows());
  turn(DeviceOrientation::FaceUp, 540, 960);
  EXPECT_TRUE(portraitShows());
  turn(DeviceOrientation::LandscapeRight, 960, 540);
  EXPECT_FALSE(portraitShows());
  // The window is now taller than wide, yet landscape stays: the shape counts only while no layout
  // has been chosen.
  turn(DeviceOrientation::Unknown, 540, 960);
  EXPECT_FALSE(portraitShows());
}

TEST_F(Layouts, AnchorsPlaceEachCopyOnItsScreen) {
  start(DeviceOrientation::LandscapeLeft, 1920, 1080);  // 960 x 540 units
  UiBox bar = box("Canvas/LandScape/TopBar");
  // The screen's edges are at 480 and 270 from the centre, so a bar 60 high runs from 210 to 270.
  EXPECT_FLOAT_EQ(bar.x0, -480);
  EXPECT_FLOAT_EQ(bar.x1, 480);
  EXPECT_FLOAT_EQ(bar.y1, 270);
  EXPECT_FLOAT_EQ(bar.y0, 210);
  UiBox buy = box("Canvas/LandScape/Buy");  // bottom right, 20 in from both edges
  EXPECT_FLOAT_EQ(buy.x1, 460);
  EXPECT_FLOAT_EQ(buy.y0, -250);
  // The label inside the bar sits at the bar's centre, in world terms as well.
  const Vec3 cash = engine->findAny("Canvas/LandScape/TopBar/Cash")->worldPosition();
  EXPECT_FLOAT_EQ(cash.x, 0);
  EXPECT_FLOAT_EQ(cash.y, 240);

  turn(DeviceOrientation::Portrait, 1080, 1920);  // 540 x 960 units
  bar = box("Canvas/Portrait/TopBar");
  EXPECT_FLOAT_EQ(bar.x1 - bar.x0, 540);
  EXPECT_FLOAT_EQ(bar.y1, 480);
  buy = box("Canvas/Portrait/Buy");
  // The left edge is at -270 and the bottom at -480, so this button sits 70 and 40 units in from
  // them.
  EXPECT_FLOAT_EQ(buy.x0, -200);
  EXPECT_FLOAT_EQ(buy.y0, -440);

  // A wider window: the bar stretches, the button keeps to its corner.
  turn(DeviceOrientation::LandscapeLeft, 1280, 540);
  // The height still gives 540 units, so the width becomes 1280 and the right edge 640; 20 in from
  // it is 620.
  bar = box("Canvas/LandScape/TopBar");
  EXPECT_FLOAT_EQ(bar.x1 - bar.x0, 1280);
  EXPECT_FLOAT_EQ(box("Canvas/LandScape/Buy").x1, 620);
}

TEST_F(Layouts, TapsReachOnlyTheCopyThatShows) {
  start(DeviceOrientation::LandscapeLeft, 960, 540);
  UiSystem& ui = UiSystem::of(*engine);
  GameObject* landBuy = engine->findAny("Canvas/LandScape/Buy");
  GameObject* portBuy = engine->findAny("Canvas/Portrait/Buy");
  EXPECT_EQ(ui.tap(*landBuy).error, "");
  EXPECT_EQ(ui.tap(*portBuy).error, "Canvas/Portrait/Buy is not shown");
  turn(DeviceOrientation::Portrait, 540, 960);
  EXPECT_EQ(ui.tap(*portBuy).error, "");
  EXPECT_EQ(ui.tap(*landBuy).error, "Canvas/LandScape/Buy is not shown");
  // The top bar covers nothing of the buttons; a tap on it goes nowhere.
  EXPECT_FALSE(ui.tapAt({0, 470}).clicked);
  // The landscape button sends 1 and the portrait one 2. The two refused taps and the one on the
  // bar added nothing.
  EXPECT_EQ(taps, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace vh
