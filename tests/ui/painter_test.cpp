// The window's painter, drawing into a plain SDL surface (no display needed):
// fills, pies, hidden layouts, group alpha and the rows of a list outside its view.
#include <gtest/gtest.h>

#if VARNHOLT_HAS_WINDOW

#include <SDL.h>

#include <functional>

#include "platform/sdl/painter.h"
#include "platform/ui_scroll_list.h"
#include "ui/ui_scene.h"

namespace vh {
namespace {

using test::UiScene;

// 960 x 540 pixels: one pixel to a unit, the world's origin at (480, 270).
class Painted : public ::testing::Test {
 protected:
  Painted() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 960, 540, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
  }
  ~Painted() override {
    painter.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void draw() {
    if (!painter) painter = std::make_unique<UiPainter>(renderer, VARNHOLT_ASSETS_DIR);
    painter->draw(s.ui);
  }
  // The colour at a world point.
  SDL_Color at(float x, float y) {
    const UiPoint p = s.ui.worldToPixel({x, y});
    const auto* px = static_cast<const Uint32*>(surface->pixels);
    const Uint32 v = px[static_cast<int>(p.y) * (surface->pitch / 4) + static_cast<int>(p.x)];
    SDL_Color c;
    SDL_GetRGBA(v, surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }
  bool isRed(float x, float y) {
    const SDL_Color c = at(x, y);
    return c.r > 200 && c.g < 60 && c.b < 60;
  }
  UiImage* red(const std::string& name, float x, float y, float w, float h, GameObject* parent = nullptr) {
    UiImage* i = s.panel(name, x, y, w, h, parent)->getComponent<UiImage>();
    i->color = {1, 0, 0, 1};
    return i;
  }

  UiScene s;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<UiPainter> painter;
};

TEST_F(Painted, APlainBoxCoversItsRectangleOnly) {
  red("Box", 100, 50, 200, 100);
  draw();
  EXPECT_TRUE(isRed(100, 50));
  EXPECT_TRUE(isRed(5, 5));
  EXPECT_TRUE(isRed(195, 95));
  EXPECT_FALSE(isRed(205, 50));
  EXPECT_FALSE(isRed(100, -5));
}

TEST_F(Painted, HorizontalAndVerticalFills) {
  UiImage* h = red("Bar", -200, 0, 200, 40);
  h->setFill(FillMethod::Horizontal);
  h->fillAmount = 0.25f;
  UiImage* v = red("Level", 200, 0, 40, 200);
  v->setFill(FillMethod::Vertical);
  v->fillAmount = 0.5f;
  draw();
  EXPECT_TRUE(isRed(-290, 0));   // the left quarter of the bar
  EXPECT_TRUE(isRed(-255, 0));
  EXPECT_FALSE(isRed(-245, 0));
  EXPECT_FALSE(isRed(-110, 0));
  EXPECT_TRUE(isRed(200, -90));  // the lower half of the level
  EXPECT_FALSE(isRed(200, 10));
}

TEST_F(Painted, RadialFillGoesClockwiseFromTwelve) {
  UiImage* pie = red("Cycle", 0, 0, 200, 200);
  pie->setFill(FillMethod::Radial);
  pie->fillAmount = 0.25f;
  draw();
  EXPECT_TRUE(isRed(40, 40));    // upper right
  EXPECT_FALSE(isRed(-40, 40));  // upper left
  EXPECT_FALSE(isRed(40, -40));  // lower right
  pie->fillAmount = 0.75f;
  draw();
  EXPECT_TRUE(isRed(40, -40));
  EXPECT_TRUE(isRed(-40, -40));
  EXPECT_FALSE(isRed(-40, 40));
}

TEST_F(Painted, HiddenObjectsAndZeroAlphaGroupsDrawNothing) {
  UiImage* a = red("Hidden", -200, 0, 100, 100);
  a->gameObject().setActive(false);
  UiImage* b = red("Disabled", 0, 0, 100, 100);
  b->setEnabled(false);
  GameObject* faded = s.element("Faded", 200, 0, 100, 100);
  faded->addComponent<UiGroup>()->alpha = 0;
  red("Inside", 0, 0, 100, 100, faded);
  draw();
  EXPECT_FALSE(isRed(-200, 0));
  EXPECT_FALSE(isRed(0, 0));
  EXPECT_FALSE(isRed(200, 0));
}

TEST_F(Painted, HalfAlphaBlendsWithWhatIsBelow) {
  UiImage* white = s.panel("White", 0, 0, 300, 300)->getComponent<UiImage>();
  white->color = {1, 1, 1, 1};
  UiImage* r = red("Tint", 0, 0, 100, 100);
  r->color.a = 0.5f;
  draw();
  const SDL_Color c = at(0, 0);
  EXPECT_NEAR(c.r, 255, 2);
  EXPECT_NEAR(c.g, 128, 3);
}

TEST_F(Painted, RowsOutsideTheListsViewAreNotDrawn) {
  GameObject* view = s.element("List", 0, 0, 300, 200);
  view->setActive(false);
  GameObject* row = s.element("Row", 0, 0, 300, 150, view);
  row->addComponent<UiImage>()->color = {1, 0, 0, 1};
  auto* list = view->addComponent<UiScrollList>();
  list->rowTemplate.object = row;
  list->rowCount = 3;
  list->spacing = 50;
  view->setActive(true);
  draw();
  EXPECT_TRUE(isRed(0, 90));     // row 0 fills the top
  EXPECT_FALSE(isRed(0, -70));   // the gap under it
  EXPECT_FALSE(isRed(0, -110));  // row 1 would be here, but the view ends at -100
  list->scrollBy(200);           // row 1 at the top
  draw();
  EXPECT_TRUE(isRed(0, 90));
  EXPECT_EQ(list->visibleRows().front()->name(), "Row 1");
}

TEST_F(Painted, AMaskCutsWhatLiesUnderIt) {
  GameObject* bar = s.element("TickerBar", 0, 0, 200, 40);
  bar->addComponent<UiMask>();
  red("Text", 150, 0, 400, 40, bar);  // sticks out of the bar on the right
  draw();
  EXPECT_TRUE(isRed(90, 0));
  EXPECT_FALSE(isRed(110, 0));
  EXPECT_FALSE(isRed(300, 0));
  EXPECT_FALSE(s.ui.hitTest({300, 0}).target);  // nor can it be tapped out there
  EXPECT_TRUE(s.ui.hitTest({90, 0}).target);
}

TEST_F(Painted, LabelsLeaveInk) {
  UiText* t = s.element("Label", 0, 0, 400, 80)->addComponent<UiText>();
  t->text = "Tap <color=#FF0000>me</color>";
  t->fontSize = 48;
  draw();
  int ink = 0, redInk = 0;
  for (float x = -200; x < 200; x += 2) {
    for (float y = -30; y < 30; y += 2) {
      const SDL_Color c = at(x, y);
      if (c.r > 150) ++ink;
      if (c.r > 150 && c.g < 80) ++redInk;
    }
  }
  EXPECT_GT(ink, 50);
  EXPECT_GT(redInk, 10);
  EXPECT_LT(redInk, ink);
}

TEST_F(Painted, ARotatedBoxTurnsAboutItsPivot) {
  UiImage* needle = red("Needle", 0, 0, 200, 20);
  needle->gameObject().transform().rotation = 90;
  draw();
  EXPECT_TRUE(isRed(0, 80));
  EXPECT_FALSE(isRed(80, 0));
}

TEST_F(Painted, SpritesComeFromTheGamesFiles) {
  UiImage* coin = s.panel("Coin", 0, 0, 64, 64)->getComponent<UiImage>();
  coin->sprite.name = "coin";
  draw();
  const SDL_Color c = at(0, 10);
  EXPECT_GT(c.r, 150);  // gold
  EXPECT_GT(c.g, 100);
  EXPECT_LT(c.b, 100);
  ASSERT_NE(painter->sprite("coin"), nullptr);
  EXPECT_EQ(painter->sprite("no_such_sprite"), nullptr);
}

}  // namespace
}  // namespace vh

#endif
