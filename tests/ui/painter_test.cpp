// The window's painter, drawing into a plain SDL surface (no display needed):
// fills, pies, hidden layouts, group alpha and the rows of a list outside its view.
#include <gtest/gtest.h>

#if VARNHOLT_HAS_WINDOW

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/painter.h"
#include "platform/ui_scroll_list.h"
#include "ui/ui_scene.h"

namespace vh {
namespace {

using test::UiScene;

// 960 x 540 pixels: one pixel to a unit, the world's origin at (480, 270).
class Painted : public ::testing::Test {
 protected:
  // The software renderer writes straight into the surface's memory, where at() reads the pixels
  // back.
  Painted() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 960, 540, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
  }
  // Taken down in the reverse order of use: the painter works on the renderer, and the renderer
  // draws into the surface.
  ~Painted() override {
    painter.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void draw() {
    // Made at the first draw and kept, so a second draw() in a test goes over the earlier picture
    // with the same painter.
    if (!painter) painter = std::make_unique<UiPainter>(renderer, VARNHOLT_ASSETS_DIR);
    painter->draw(s.ui);
  }
  // The colour at a world point.
  SDL_Color at(float x, float y) {
    // World y points up and pixel rows count down: (100, 50) becomes pixel (580, 220). The point
    // must lie on the surface, since the index below is not checked.
    const UiPoint p = s.ui.worldToPixel({x, y});
    const auto* px = static_cast<const Uint32*>(surface->pixels);
    // pitch is in bytes and a pixel takes four, so pitch / 4 is the step from one row to the next.
    const Uint32 v = px[static_cast<int>(p.y) * (surface->pitch / 4) + static_cast<int>(p.x)];
    SDL_Color c;
    SDL_GetRGBA(v, surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }
  // The limits leave room for rounding but not for a half blend: red at half alpha over white has
  // green near 128 and fails.
  bool isRed(float x, float y) {
    const SDL_Color c = at(x, y);
    return c.r > 200 && c.g < 60 && c.b < 60;
  }
  // x and y give the centre, measured from the parent's centre when there is one. The image is
  // returned so that a test can change its fill or alpha before drawing.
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
  // Covers x 0 to 200 and y 0 to 100; the points below lie 5 units to either side of its edges.
  red("Box", 100, 50, 200, 100);
  draw();
  EXPECT_TRUE(isRed(100, 50));
  EXPECT_TRUE(isRed(5, 5));
  EXPECT_TRUE(isRed(195, 95));
  EXPECT_FALSE(isRed(205, 50));
  EXPECT_FALSE(isRed(100, -5));
}

TEST_F(Painted, HorizontalAndVerticalFills) {
  // The bar runs from x -300 to -100, so a quarter ends at -250, between the probes at -255 and
  // -245. The level runs from y -100 to 100 and half of it ends at 0.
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
  // Three quarters reach from twelve round to nine o'clock, so only the upper left stays empty.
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
  // The image itself is active and opaque; only its parent's group alpha of 0 keeps it from
  // showing.
  red("Inside", 0, 0, 100, 100, faded);
  draw();
  EXPECT_FALSE(isRed(-200, 0));
  EXPECT_FALSE(isRed(0, 0));
  EXPECT_FALSE(isRed(200, 0));
}

TEST_F(Painted, HalfAlphaBlendsWithWhatIsBelow) {
  UiImage* white = s.panel("White", 0, 0, 300, 300)->getComponent<UiImage>();
  white->color = {1, 1, 1, 1};
  // Made after the white panel, so it is drawn over it. Half red on white keeps red at 255 and
  // brings green to about 128.
  UiImage* r = red("Tint", 0, 0, 100, 100);
  r->color.a = 0.5f;
  draw();
  const SDL_Color c = at(0, 0);
  EXPECT_NEAR(c.r, 255, 2);
  EXPECT_NEAR(c.g, 128, 3);
}

TEST_F(Painted, RowsOutsideTheListsViewAreNotDrawn) {
  GameObject* view = s.element("List", 0, 0, 300, 200);
  // The view is off while the list is set up, so the list first becomes active with its template,
  // count and spacing in place.
  view->setActive(false);
  GameObject* row = s.element("Row", 0, 0, 300, 150, view);
  row->addComponent<UiImage>()->color = {1, 0, 0, 1};
  auto* list = view->addComponent<UiScrollList>();
  list->rowTemplate.object = row;
  list->rowCount = 3;
  list->spacing = 50;
  view->setActive(true);
  draw();
  // The view spans y 100 to -100. Row 0 takes 100 to -50, then 50 of spacing follow, so row 1
  // would begin right at the lower edge.
  EXPECT_TRUE(isRed(0, 90));     // row 0 fills the top
  EXPECT_FALSE(isRed(0, -70));   // the gap under it
  EXPECT_FALSE(isRed(0, -110));  // row 1 would be here, but the view ends at -100
  // One row and its gap: 150 + 50.
  list->scrollBy(200);           // row 1 at the top
  draw();
  EXPECT_TRUE(isRed(0, 90));
  EXPECT_EQ(list->visibleRows().front()->name(), "Row 1");
}

TEST_F(Painted, AMaskCutsWhatLiesUnderIt) {
  GameObject* bar = s.element("TickerBar", 0, 0, 200, 40);
  bar->addComponent<UiMask>();
  // Spans x -50 to 350, while the bar ends at 100. The probe at 300 is therefore inside the image
  // but outside the mask.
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
  // Samples every second unit each way, 200 by 30 points. White and red letters both count as ink,
  // so redInk has to stay below it.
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
  // Turned by 90 degrees, the 200 x 20 box stands upright and reaches from y -100 to 100.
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


// The window's way of drawing: update() redraws only what changed. After each
// change the picture must equal a whole fresh drawing of the same screen.
struct UpdatedScreen {
  // Sets up two separate pictures of the one scene: painter keeps the first up to date through
  // update(), and freshPainter draws the second whole for comparison. Only the first uses the mode
  // under test.
  explicit UpdatedScreen(bool inPlace) {
    for (int i = 0; i < 2; ++i) {
      surfaces[i] = SDL_CreateRGBSurfaceWithFormat(0, 960, 540, 32, SDL_PIXELFORMAT_ARGB8888);
      renderers[i] = SDL_CreateSoftwareRenderer(surfaces[i]);
    }
    painter = std::make_unique<UiPainter>(renderers[0], VARNHOLT_ASSETS_DIR);
    painter->setDrawInPlace(inPlace);
    freshPainter = std::make_unique<UiPainter>(renderers[1], VARNHOLT_ASSETS_DIR);
  }
  // Both painters go before the renderers they were given.
  ~UpdatedScreen() {
    painter.reset();
    freshPainter.reset();
    for (int i = 0; i < 2; ++i) {
      SDL_DestroyRenderer(renderers[i]);
      SDL_FreeSurface(surfaces[i]);
    }
  }
  // Runs one scene frame first, so the painter sees the scene as it stands after the change.
  // Returns whether anything was drawn; pressed is the object being held down, or null.
  bool update(const GameObject* pressed = nullptr) {
    s.frames(1);
    return painter->update(s.ui, pressed);
  }
  // Pixels that differ from a whole drawing made now.
  int differences() {
    freshPainter->draw(s.ui);
    // SDL may queue drawing commands. Both queues must be carried out before the surfaces' memory
    // is read directly.
    SDL_RenderFlush(renderers[0]);
    SDL_RenderFlush(renderers[1]);
    int n = 0;
    const auto* a = static_cast<const Uint32*>(surfaces[0]->pixels);
    const auto* b = static_cast<const Uint32*>(surfaces[1]->pixels);
    // Reads each surface as one run of pixels, which holds because a row is exactly 960 * 4 bytes.
    // The mask leaves alpha out, so only visible colour counts.
    for (int i = 0; i < 960 * 540; ++i) n += (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF);
    return n;
  }
  UiImage* box(const std::string& name, float x, float y, float w, float h, Color c, GameObject* parent = nullptr) {
    UiImage* i = s.panel(name, x, y, w, h, parent)->getComponent<UiImage>();
    i->color = c;
    return i;
  }
  // A screen like a row of the game's: a panel, a bar, a button with a label.
  void buildRow() {
    panel = box("Row", 0, 0, 600, 120, {0.2f, 0.25f, 0.35f, 1});
    panel->shape = "rounded";
    // The bar and the button are children of the panel, so the group added to the panel below
    // fades the whole row at once.
    bar = box("Bar", -100, 0, 300, 30, {1, 0, 0, 1}, &panel->gameObject());
    bar->setFill(FillMethod::Horizontal);
    bar->fillAmount = 0.3f;
    button = s.button("Buy", 200, 0, 140, 60, &panel->gameObject());
    button->gameObject().getComponent<UiImage>()->color = {0.2f, 0.6f, 0.86f, 1};
    label = s.element("Label", 0, 0, 130, 50, &button->gameObject())->addComponent<UiText>();
    label->text = "$4.00";
    label->fontSize = 24;
    group = panel->gameObject().addComponent<UiGroup>();
  }

  UiScene s;
  SDL_Surface* surfaces[2] = {};
  SDL_Renderer* renderers[2] = {};
  std::unique_ptr<UiPainter> painter, freshPainter;
  UiImage* panel = nullptr;
  UiImage* bar = nullptr;
  UiButton* button = nullptr;
  UiText* label = nullptr;
  UiGroup* group = nullptr;
};

TEST(UpdatedScreen, StillFramesDrawNothingAndAChangeIsDrawnAfterThem) {
  struct Change {
    std::string what;
    std::function<void(UpdatedScreen&)> make;
    bool small;  // only a part of the screen is drawn again
  };
  // Many of these are bare assignments to a field, which update() has to notice on the next frame
  // without being told.
  const std::vector<Change> changes = {
      {"a label's text, written to the field", [](UpdatedScreen& t) { t.label->text = "$5.00"; }, true},
      {"a label's colour", [](UpdatedScreen& t) { t.label->color = {1, 0, 0, 1}; }, true},
      {"a label's size", [](UpdatedScreen& t) { t.label->fontSize = 30; }, true},
      {"a label that starts to wrap", [](UpdatedScreen& t) { t.label->text = "Buy many more"; t.label->wrap = true; }, true},
      {"a bar's fill", [](UpdatedScreen& t) { t.bar->fillAmount = 0.6f; }, true},
      {"an image's colour", [](UpdatedScreen& t) { t.bar->color = {0, 1, 0, 1}; }, true},
      {"an image's sprite", [](UpdatedScreen& t) { t.bar->sprite.name = "coin"; }, true},
      {"an image's shape", [](UpdatedScreen& t) { t.button->gameObject().getComponent<UiImage>()->shape = "rounded"; }, true},
      {"an element hidden", [](UpdatedScreen& t) { t.button->gameObject().setActive(false); }, true},
      {"a component switched off", [](UpdatedScreen& t) { t.bar->setEnabled(false); }, true},
      {"an element moved", [](UpdatedScreen& t) { t.button->gameObject().transform().position.x = 150; }, true},
      {"an element resized", [](UpdatedScreen& t) { t.bar->gameObject().getComponent<UiRect>()->setSize(200, 30); }, true},
      {"a button no longer tappable", [](UpdatedScreen& t) { t.button->interactable = false; }, true},
      {"a group's alpha", [](UpdatedScreen& t) { t.group->alpha = 0.5f; }, true},
      {"a new element", [](UpdatedScreen& t) { t.box("Badge", 300, 200, 40, 40, {1, 1, 0, 1}); }, true},
  };
  // Every change gets a new screen in both modes, so no case starts from a picture that an earlier
  // one left.
  for (bool inPlaceDrawing : {true, false}) {
    for (const auto& c : changes) {
      SCOPED_TRACE(c.what + (inPlaceDrawing ? " (in place)" : " (kept picture)"));
      UpdatedScreen t(inPlaceDrawing);
      t.buildRow();
      ASSERT_TRUE(t.update());
      EXPECT_TRUE(t.painter->lastUpdate().whole);  // the first picture is drawn whole
      for (int i = 0; i < 30; ++i) ASSERT_FALSE(t.update()) << "still frame " << i << " drew";
      EXPECT_FALSE(t.painter->lastUpdate().drew);
      c.make(t);
      ASSERT_TRUE(t.update());
      const auto& u = t.painter->lastUpdate();
      if (c.small) {
        EXPECT_FALSE(u.whole);
        // A quarter of the screen is 129600 pixels. The widest change, the group's alpha, touches
        // the 600 x 120 row, which is 72000.
        EXPECT_LT(u.pixels, 960 * 540 / 4);
      }
      // Catches both a changed spot that was left out and a redrawn part that damaged its
      // surroundings.
      EXPECT_EQ(t.differences(), 0);
      EXPECT_FALSE(t.update()) << "the change is drawn once";
    }
  }
}

TEST(UpdatedScreen, APressedButtonAndTheWholeScreenAfterInvalidate) {
  UpdatedScreen t(true);
  t.buildRow();
  ASSERT_TRUE(t.update());
  EXPECT_FALSE(t.update());
  // Nothing in the scene changes here. The held button alone is enough for a redraw, once when it
  // is pressed and once when it is let go.
  ASSERT_TRUE(t.update(&t.button->gameObject()));  // pressed: drawn darker
  EXPECT_FALSE(t.painter->lastUpdate().whole);
  EXPECT_FALSE(t.update(&t.button->gameObject()));
  EXPECT_TRUE(t.update()) << "let go";
  // The scene is still, so without this call the next update() would draw nothing.
  t.painter->invalidate();
  ASSERT_TRUE(t.update());
  EXPECT_TRUE(t.painter->lastUpdate().whole);
  EXPECT_EQ(t.differences(), 0);
}

TEST_F(Painted, AWrappingLabelDrawsItsLinesInsideItsWidth) {
  UiText* t = s.element("Hint", 0, 0, 200, 300)->addComponent<UiText>();
  t->text = "Tap a business to earn money and buy more of it";
  t->fontSize = 24;
  // Finds the extent of the bright pixels over nearly the full width of the screen, so text
  // outside the label's rectangle is counted too. Returns the width and sets top and bottom, top
  // being the larger y. With no ink at all the width is hugely negative, which the first check
  // below rejects.
  auto inkColumns = [&](float& top, float& bottom) {
    float left = 1e9f, right = -1e9f;
    top = -1e9f;
    bottom = 1e9f;
    for (float x = -470; x < 470; x += 2) {
      for (float y = -140; y < 140; y += 2) {
        if (at(x, y).r < 150) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::max(top, y);
        bottom = std::min(bottom, y);
      }
    }
    return right - left;
  };
  float top = 0, bottom = 0;
  draw();
  EXPECT_GT(inkColumns(top, bottom), 400);  // one long line
  EXPECT_LT(top - bottom, 40);
  t->wrap = true;
  draw();
  EXPECT_LE(inkColumns(top, bottom), 200);
  const std::size_t lines = t->lines().size();
  EXPECT_GE(lines, 3u);  // the lines the headless model counts are the ones drawn
  // Three lines have two steps between them, so their ink must be more than 48 units high. Lines
  // drawn over each other would fail.
  EXPECT_GT(top - bottom, (lines - 1) * 24.0f);
}

}  // namespace
}  // namespace vh

#endif
