// The long upgrade list: 502 rows made from a template, of which only the rows in
// the view are drawn or tapped.
#include "platform/ui_scroll_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ui/ui_scene.h"

namespace vh {
namespace {

using test::UiScene;

struct LongList {
  UiScene s;
  UiScrollList* list = nullptr;
  GameObject* tpl = nullptr;

  // View 400 high; rows 90 high with 10 between: four rows and a part show.
  LongList() {
    GameObject* view = s.panel("Upgrades", 0, 0, 500, 400);
    view->setActive(false);  // as a scene builds it: fields first, then creation
    tpl = s.element("Row", 0, 0, 480, 90, view);
    tpl->addComponent<UiImage>();
    GameObject* buy = s.element("BuyBtn", 180, 0, 100, 60, tpl);
    buy->addComponent<UiImage>();
    buy->addComponent<UiButton>();
    GameObject* label = s.element("Text01", -60, 0, 300, 40, tpl);
    label->addComponent<UiText>()->text = "Upgrade";
    list = view->addComponent<UiScrollList>();
    list->spacing = 10;
    list->rowTemplate.path = "./Row";
    list->rowTemplate.object = tpl;
    list->rowCount = 502;
    view->setActive(true);
  }

  std::set<std::string> drawnRows() {
    std::set<std::string> rows;
    for (const auto& n : s.ui.drawList()) {
      if (n.object->parent() == &list->gameObject() && n.object->name() != "Row") rows.insert(n.object->name());
    }
    return rows;
  }
  std::size_t drawnElements() { return s.ui.drawList().size(); }
};

TEST(ScrollList, MakesItsRowsFromTheTemplate) {
  LongList l;
  ASSERT_EQ(l.list->rows().size(), 502u);
  EXPECT_FALSE(l.tpl->activeSelf());
  EXPECT_EQ(l.list->rows().front()->name(), "Row 0");
  EXPECT_EQ(l.list->rows().back()->name(), "Row 501");
  EXPECT_NE(l.list->rows()[7]->findChild("BuyBtn"), nullptr);
  EXPECT_FLOAT_EQ(l.list->contentHeight(), 502 * 90 + 501 * 10);
}

TEST(ScrollList, DrawsOnlyTheRowsInItsView) {
  LongList l;
  EXPECT_EQ(l.drawnRows(), (std::set<std::string>{"Row 0", "Row 1", "Row 2", "Row 3"}));
  // Canvas, view, four rows of three elements each.
  EXPECT_EQ(l.drawnElements(), 2u + 4 * 3);

  l.list->scrollBy(1000);  // row 10 now starts at the top
  EXPECT_EQ(l.drawnRows(), (std::set<std::string>{"Row 10", "Row 11", "Row 12", "Row 13"}));
  l.list->scrollBy(50);
  EXPECT_EQ(l.drawnRows(), (std::set<std::string>{"Row 10", "Row 11", "Row 12", "Row 13", "Row 14"}));
  EXPECT_EQ(l.list->visibleRows().size(), 5u);
}

TEST(ScrollList, ScrollStaysWithinTheContent) {
  LongList l;
  l.list->scrollBy(-300);
  EXPECT_FLOAT_EQ(l.list->scroll, 0);
  l.list->scrollBy(1e9f);
  EXPECT_FLOAT_EQ(l.list->scroll, l.list->maxScroll());
  EXPECT_EQ(l.drawnRows(), (std::set<std::string>{"Row 498", "Row 499", "Row 500", "Row 501"}));
}

TEST(ScrollList, HiddenRowsTakeNoRoom) {
  LongList l;
  auto rows = l.list->rows();
  for (int i = 0; i < 10; ++i) rows[static_cast<std::size_t>(i)]->setActive(false);  // bought upgrades
  EXPECT_EQ(l.drawnRows(), (std::set<std::string>{"Row 10", "Row 11", "Row 12", "Row 13"}));
}

TEST(ScrollList, OnlyVisibleRowsCanBeTapped) {
  LongList l;
  GameObject* far = l.list->rows()[300]->findChild("BuyBtn");
  int clicks = 0;
  far->getComponent<UiButton>()->addListener([&] { ++clicks; });
  EXPECT_EQ(l.s.ui.tap(*far).error, "Canvas/Upgrades/Row 300/BuyBtn is outside its list's view");
  l.list->scrollToRow(*l.list->rows()[300]);
  EXPECT_TRUE(l.s.ui.tap(*far).clicked);
  EXPECT_EQ(clicks, 1);
}

TEST(ScrollList, AButtonHalfOutOfTheViewIsCutAtItsEdge) {
  LongList l;
  l.list->scrollBy(60);  // row 0 two thirds above the view
  GameObject* buy = l.list->rows()[0]->findChild("BuyBtn");
  const UiPoint centre = l.s.ui.worldCentre(*buy);
  // Its centre is above the view's top edge (y = 200): the list does not pass it on.
  EXPECT_GT(centre.y, 200);
  EXPECT_FALSE(l.s.ui.tapAt(centre).clicked);
  EXPECT_NE(l.s.ui.tap(*buy).error, "");
}

TEST(ScrollList, ACopyOfTheListKeepsItsRows) {
  LongList l;
  GameObject* copy = l.s.engine.instantiate(l.list->gameObject(), l.s.root);
  auto* list = copy->getComponent<UiScrollList>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->rows().size(), 502u);
}

TEST(ScrollList, WheelOverTheListScrollsIt) {
  LongList l;
  EXPECT_TRUE(l.s.ui.scrollAt({0, 0}, 120));
  EXPECT_FLOAT_EQ(l.list->scroll, 120);
  EXPECT_FALSE(l.s.ui.scrollAt({400, 0}, 120));  // beside the list
  EXPECT_FLOAT_EQ(l.list->scroll, 120);
}

}  // namespace
}  // namespace vh
