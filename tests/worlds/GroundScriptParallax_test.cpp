// The exploration's walking scenery: the recycling rule of one layer as a table,
// and the scene's layers walking without a gap at any window shape, before and
// after the window changes size or turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "economy/WorldFixture.h"
#include "platform/animation.h"
#include "platform/ui.h"
#include "platform/ui_rect.h"
#include "worlds/GroundScriptParallax.h"

namespace {

TEST(GroundScriptParallaxRule, ATileFarEnoughLeftRejoinsBehindTheOneRecycledBeforeIt) {
  struct Case {
    const char* what;
    std::vector<float> x, width;
    std::size_t last;
    float screen, threshold, dx;
    std::vector<float> after;
    std::size_t lastAfter;
  };
  const std::vector<Case> cases = {
      {"nothing far enough: all move", {-100, 150, 400}, {300, 300, 300}, 2, 960, 200, -3, {-103, 147, 397}, 2},
      {"landscape: x + W = 200 exactly recycles", {-760, -510, -260}, {300, 300, 300}, 2, 960, 200, -2,
       {-12, -512, -262}, 0},
      {"just above the line stays", {-759, -510}, {300, 300}, 1, 960, 200, 0, {-759, -510}, 1},
      {"its own width sets the overlap", {-800, 0}, {400, 300}, 1, 960, 200, 0, {350, 0}, 0},
      {"portrait threshold 40", {-500, -250, 0}, {300, 300, 300}, 2, 540, 40, -1, {249, -251, -1}, 0},
      {"two in one step chain behind each other", {-1300, -1100, 0}, {300, 300, 300}, 2, 960, 200, 0,
       {250, 500, 0}, 1},
      {"a wider screen recycles sooner", {-1500, -1250}, {300, 300}, 1, 1700, 200, 0, {-1000, -1250}, 0},
      {"no tiles", {}, {}, 0, 960, 200, -5, {}, 0},
  };
  for (const Case& c : cases) {
    std::vector<float> x = c.x;
    const std::size_t last = GroundScriptParallax::stepTiles(x, c.width, c.last, c.screen, c.threshold, c.dx);
    EXPECT_EQ(x, c.after) << c.what;
    EXPECT_EQ(last, c.lastAfter) << c.what;
  }
}

TEST(GroundScriptParallaxRule, ACloudFarEnoughLeftRejoinsAtTheScreenWidth) {
  std::vector<float> x = {-760, -759, 100};
  GroundScriptParallax::stepClouds(x, 960, 200, -1);
  EXPECT_EQ(x, (std::vector<float>{959, -760, 99}));
}

class ParallaxScene : public WorldTest {
 protected:
  GroundScriptParallax& walk() { return *component<GroundScriptParallax>("Exploration/Walk"); }
  void resize(int w, int h) {
    engine().device().screenWidth = w;
    engine().device().screenHeight = h;
    engine().device().orientation = w > h ? vh::DeviceOrientation::LandscapeLeft : vh::DeviceOrientation::Portrait;
  }
  // The part of the screen's width (0 to W from its left edge, where the layers
  // count from) that no tile of the layer covers, in units.
  float gap(const std::vector<vh::Ref<vh::UiRect>>& tiles) {
    const float width = vh::UiSystem::screenUnits(engine().device()).x;
    std::vector<std::pair<float, float>> spans;
    for (const auto& t : tiles) {
      const float x = t->gameObject().transform().position.x;
      spans.emplace_back(x, x + t->size.x);
    }
    std::sort(spans.begin(), spans.end());
    float reach = 0, missing = 0;
    for (const auto& [from, to] : spans) {
      if (from > reach) missing += std::min(from, width) - reach;
      reach = std::max(reach, to);
      if (reach >= width) break;
    }
    if (reach < width) missing += width - reach;
    return missing;
  }
};

TEST_F(ParallaxScene, TheLayersWalkWithoutAGapAtAnyWindowShape) {
  struct Shape {
    int w, h;
  };
  run(1);
  bus().send("OnStartAnimWalk", 0);
  EXPECT_TRUE(walk().OnStartAnimation);
  for (const Shape s : {Shape{960, 540}, Shape{1280, 1024}, Shape{540, 960}, Shape{1920, 720}, Shape{720, 1280},
                        Shape{2400, 800}}) {
    resize(s.w, s.h);
    const bool landscape = s.w > s.h;
    // Ninety seconds of walking, every tile recycled several times.
    for (int f = 0; f < 90 * 60; ++f) {
      frames(1);
      if (f % 6) continue;
      const float ground = gap(landscape ? walk().groundObjLandscape : walk().groundObjPort);
      const float houses = gap(landscape ? walk().builingLandscape : walk().builingPortrait);
      ASSERT_EQ(ground, 0) << s.w << "x" << s.h << " frame " << f;
      ASSERT_EQ(houses, 0) << s.w << "x" << s.h << " frame " << f;
    }
    EXPECT_EQ(walk().portraitInForce(), !landscape);
  }
}

TEST_F(ParallaxScene, StoppingKeepsThePlaceAndTurningRealignsTheTiles) {
  run(5.5);
  // The characters of the panel showing walk; those of a closed panel do not.
  bus().send("OnShowExplorationBtn", 0);
  frames(1);
  tap("ExplorationBar/Land/EntryBtn");
  vh::GameObject& first = walk().groundObjLandscape[0]->gameObject();
  const float start = first.transform().position.x;
  bus().send("OnStartAnimWalk", 0);
  run(2);
  EXPECT_LT(first.transform().position.x, start);
  const vh::AnimationPlayer& walker = *walk().char_[0];
  EXPECT_EQ(walker.current(), "Walk");
  EXPECT_EQ(walk().char_[2]->current(), "") << "the portrait copy is not shown";
  bus().send("OnStopAnimation", 0);
  const float stopped = first.transform().position.x;
  run(1);
  EXPECT_EQ(first.transform().position.x, stopped);
  EXPECT_EQ(walker.current(), "Stop");
  // Turned while walking: both layouts' tiles go back to where they started.
  bus().send("OnStartAnimWalk", 0);
  run(1);
  resize(540, 960);
  frames(1);
  resize(960, 540);
  frames(1);
  EXPECT_NEAR(first.transform().position.x, start + walk().RoadSpeed / 60, 1e-3);
}

}  // namespace
