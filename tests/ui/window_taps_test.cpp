// What a player must tap can be tapped: both world scenes at both default window
// sizes (540 x 960 and 960 x 540 pixels, one layout unit a pixel), played
// headless with the window's screen size and reading. Every shown interactable
// button is hit-tested at its centre and across its visible face (the image it
// tints, such as a locked row's price) through the UI model the window uses,
// and each point must reach that very button, on the screen. The rows are
// checked locked and affordable, then unlocked with units to buy; then the
// achievements gallery and, in the main world, the screens a player opens from
// the menu, their lists scrolled to the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "economy/WorldFixture.h"
#include "platform/orientation.h"
#include "platform/ui.h"
#include "platform/ui_button.h"
#include "platform/ui_image.h"
#include "platform/ui_scroll_list.h"

namespace {

const std::vector<std::string> kMainRows = {"Miner", "ETH", "DodgeCoin", "BTCCash", "LiteCoin",
                                           "Ripple", "NEO", "SmartContracts", "BlockChain", "ICO"};
const std::vector<std::string> kBirthdayRows = {"Balloons", "Confetti", "DodgeCoin", "PartyHats", "Candles",
                                                "Pinatas", "BounceHouse", "Fireworks", "DJBooth", "MegaParty"};
const std::vector<std::string> kResortRows = {"BeachDrinks",    "PoolCabana",     "ScubaLessons", "Parasailing",
                                              "SunsetRestaurant", "IslandDayTours", "PrivateBoating", "BeachHotel",
                                              "ResortChain",      "Airline"};
const std::vector<std::string> kBankerRows = {"Stocks", "Bonds",     "Cars",  "Housing", "Personal",
                                              "Credit", "Insurance", "Debit", "Savings", "Space"};
// The third row's object of an event world is "DodgeCoin", where the bundle looks for it.
const std::vector<std::string> kGraveyardRows = {"Shovels", "Coffins", "DodgeCoin", "Lanterns", "Hearses",
                                                 "Crypts", "Mausoleums", "GhostTours", "Seances", "Necropolis"};

struct Window {
  const char* scene;
  const std::vector<std::string>* rows;
  int width, height;
  const char* layout;  // the copy of every card and screen that shows
  const char* screens;
};

std::ostream& operator<<(std::ostream& os, const Window& w) {
  return os << w.scene << " " << w.width << "x" << w.height;
}

class WindowTaps : public WorldTest, public ::testing::WithParamInterface<Window> {
 protected:
  std::string firstScene() const override { return GetParam().scene; }
  const std::vector<std::string>& rows() const { return *GetParam().rows; }
  bool mainWorld() const { return firstScene() == "MainScene"; }
  // Every world frames its rows with the main screens (an event world with its own variant).
  bool eventWorld() const { return firstScene().ends_with("Event"); }

  void SetUp() override {
    WorldTest::SetUp();
    vh::Device& d = engine().device();
    d.screenWidth = GetParam().width;
    d.screenHeight = GetParam().height;
    d.orientation = vh::readingForShape(d.screenWidth, d.screenHeight);
    frames(3);
    if (eventWorld()) {
      // The bundle's popup opens by itself 1 s in, the third row being locked:
      // its buttons are checked, then it is closed as a player would.
      frames(62);
      const std::string popup = layoutPath("EventScreens", "BundlePopup");
      ASSERT_TRUE(engine().findAny(popup)->activeInHierarchy());
      expectAllReachable(engine().findAny(popup), {popup + "/Box/Buy", popup + "/Box/Close"}, "bundle popup open");
      tap(popup + "/Box/Close");
      frames(2);
    }
  }

  vh::UiSystem& ui() { return vh::UiSystem::of(engine()); }

  // A button as drawn now: where its centre and its face are in world units.
  struct Shown {
    vh::GameObject* object;
    vh::UiButton* button;
    vh::UiPoint centre;
    std::vector<vh::UiPoint> face;  // a 3 x 3 grid over the visible face
    bool clipped;
    vh::UiBox clip;
  };

  // Every shown button a player could tap whose object lies under `root` (the
  // whole scene when null). Copied out first: each hit test redraws the list.
  std::vector<Shown> shownButtons(const vh::GameObject* root) {
    std::vector<Shown> out;
    const std::vector<vh::UiNode> nodes = ui().drawList();
    for (const vh::UiNode& n : nodes) {
      if (!n.button || !n.button->enabled() || !n.button->interactable || !n.interactable || !n.blocksTaps) continue;
      if (n.local.width() <= 0 || n.local.height() <= 0) continue;
      if (root && !isUnder(*n.object, *root)) continue;
      if (underShownLock(*n.object)) continue;
      Shown s{n.object, n.button, n.toWorld.apply(n.local.centre()), {}, n.clipped, n.clip};
      // The face a player sees as the button: the image it tints, else itself.
      const vh::UiNode* face = &n;
      if (vh::UiImage* target = n.button->targetImage(); target && &target->gameObject() != n.object) {
        if (const vh::UiNode* t = ui().nodeOf(target->gameObject())) face = t;
      }
      for (float fx : {0.1f, 0.5f, 0.9f}) {
        for (float fy : {0.1f, 0.5f, 0.9f}) {
          const vh::UiBox& b = face->local;
          s.face.push_back(face->toWorld.apply({b.x0 + fx * b.width(), b.y0 + fy * b.height()}));
        }
      }
      // A row of a list only partly in view is checked where it shows.
      if (s.clipped && !s.clip.contains(s.centre)) continue;
      out.push_back(std::move(s));
    }
    return out;
  }

  // A locked card's overlay covers its buttons on purpose: the player opens the
  // row first, through the overlay's own button.
  static bool underShownLock(const vh::GameObject& o) {
    for (const vh::GameObject* p = o.parent(); p; p = p->parent()) {
      for (const auto& sibling : p->children()) {
        if (sibling->name() == "Lock" && sibling->activeInHierarchy() && !isUnder(o, *sibling)) return true;
      }
    }
    return false;
  }

  static bool isUnder(const vh::GameObject& o, const vh::GameObject& root) {
    for (const vh::GameObject* p = &o; p; p = p->parent()) {
      if (p == &root) return true;
    }
    return false;
  }

  // Hit-tests every shown button under `root`; returns what went wrong, one line
  // a point, and adds the paths it checked to `checked`.
  std::vector<std::string> unreachable(const vh::GameObject* root, std::set<std::string>& checked) {
    std::vector<std::string> faults;
    const vh::UiPoint screen = vh::UiSystem::screenUnits(engine().device());
    for (const Shown& s : shownButtons(root)) {
      checked.insert(s.object->path());
      std::vector<vh::UiPoint> points{s.centre};
      points.insert(points.end(), s.face.begin(), s.face.end());
      for (const vh::UiPoint& p : points) {
        if (s.clipped && !s.clip.contains(p)) continue;
        std::ostringstream where;
        where << s.object->path() << " at (" << p.x << ", " << p.y << ")";
        if (std::fabs(p.x) > screen.x / 2 + 0.5f || std::fabs(p.y) > screen.y / 2 + 0.5f) {
          faults.push_back(where.str() + " is off the screen");
          continue;
        }
        const vh::TapResult hit = ui().hitTest(p);
        if (hit.button != s.button) {
          faults.push_back(where.str() + " reaches " + (hit.target ? hit.target->path() : std::string("nothing")));
        }
      }
    }
    return faults;
  }

  // Checks the buttons under `root` (nullptr: all shown) and that `expected` were among them.
  // A milestone's reward covers everything on purpose: a chips reward until the
  // player collects it, as a player would at once; a profit reward for the 2 s
  // it shows.
  void clearReward() {
    vh::GameObject* reward = engine().findAny(layoutPath("Achievements/Reward", "Popup"));
    if (!reward || !reward->activeInHierarchy()) return;
    const std::string collect = layoutPath("Achievements/Reward", "Popup/CongratsBigBg/Collect");
    if (vh::GameObject* c = engine().findAny(collect); c && c->activeInHierarchy()) {
      tap(collect);
    } else {
      frames(130);
    }
  }

  // Shows at once everything the bars show now and then, and checks the bars.
  void showAllTheBarsCanShow();
  // Everything shown in the bars now, `sometimes` among it, in places of its own.
  void checkBars(const std::vector<std::string>& sometimes);

  void expectAllReachable(const vh::GameObject* root, const std::vector<std::string>& expected,
                          const std::string& when) {
    clearReward();
    std::set<std::string> checked;
    const std::vector<std::string> faults = unreachable(root, checked);
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << when << ":" << all;
    for (const std::string& path : expected) EXPECT_TRUE(checked.count(path)) << when << ": " << path << " not shown";
  }

  std::string rowPath(const std::string& code, const std::string& part) {
    return "Generators/LandScape/" + code + "/" + GetParam().layout + "/" + part;
  }
  std::vector<std::string> rowParts(const std::string& part) {
    std::vector<std::string> out;
    for (const std::string& code : rows()) out.push_back(rowPath(code, part));
    return out;
  }
  std::string layoutPath(const std::string& root, const std::string& part = "") {
    return root + "/" + GetParam().layout + (part.empty() ? "" : "/" + part);
  }
  std::string screenPath(const std::string& part) { return std::string("Screens/") + GetParam().screens + "/" + part; }

  // Opens a screen from the menu as a player does and checks it, then again with
  // each of its lists scrolled to the end, then on each of `tabs` tapped in turn.
  void checkScreen(const std::string& menuEntry, const std::string& screen, const std::vector<std::string>& expected,
                   const std::vector<std::string>& tabs = {}) {
    clearReward();
    tap(screenPath("MenuBtn"));
    frames(2);
    tap("Screens/Menu/" + menuEntry);
    frames(3);
    vh::GameObject* s = engine().findAny(screenPath(screen));
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->activeInHierarchy()) << screen;
    expectAllReachable(s, expected, screen + " open");
    std::vector<vh::UiPoint> lists;
    for (const vh::UiNode& n : ui().drawList()) {
      auto* list = n.object->getComponent<vh::UiScrollList>();
      if (list && isUnder(*n.object, *s)) lists.push_back(n.toWorld.apply(n.local.centre()));
    }
    for (const vh::UiPoint& at : lists) ui().scrollAt(at, 1e6f);
    frames(2);
    expectAllReachable(s, {}, screen + " open, lists scrolled to the end");
    for (const std::string& t : tabs) {
      tap(screenPath(screen + "/" + t));
      frames(3);
      expectAllReachable(s, {}, screen + " on " + t);
    }
    tap(screenPath(screen + "/Close"));
    frames(2);
  }
};

TEST_P(WindowTaps, EveryShownButtonIsReachedByATapAtItsCentreAndAcrossItsFace) {
  // Locked rows with cash enough to open them all: the unlock buttons show.
  give(1e13);
  frames(6);
  std::vector<std::string> locked;
  for (const std::string& code : rows()) {
    if (!row(code).isActiveGen) locked.push_back(code);
  }
  ASSERT_GE(locked.size(), 9u) << "at most the first business starts open";
  std::vector<std::string> expected;
  for (const std::string& code : locked) expected.push_back(rowPath(code, "Lock"));
  for (const char* top : {"MenuBtn", "BuyAmount", "TvButton"}) expected.push_back(screenPath(top));
  expected.push_back(layoutPath("Achievements/Counter"));
  expected.push_back(layoutPath("Advisor", "Tip"));
  // The way out of a world: the main world's "Businesses", a side world's "Home".
  if (mainWorld()) expected.push_back(layoutPath("Travel", "Open"));
  if (!mainWorld()) expected.push_back(layoutPath("Travel", "Home"));
  // An event world's launch popup and the bundle's button, once its popup is closed.
  if (eventWorld()) {
    expected.push_back(layoutPath("Travel", "Open"));
    expected.push_back(layoutPath("EventBar", "Bundle"));
  }
  expectAllReachable(nullptr, expected, "rows locked");

  // Opened, with cash for more units: the buy and icon buttons show.
  for (const std::string& code : locked) {
    tap(rowPath(code, "Lock"));
    frames(2);
  }
  give(1e15);
  frames(6);
  for (const std::string& code : rows()) EXPECT_TRUE(row(code).isActiveGen) << code;
  expected = rowParts("UpBtn");
  const std::vector<std::string> icons = rowParts("BuyBtn");
  expected.insert(expected.end(), icons.begin(), icons.end());
  expectAllReachable(nullptr, expected, "rows open");

  // The achievements gallery, opened from its counter.
  tap(layoutPath("Achievements/Counter"));
  frames(3);
  const vh::GameObject* gallery = engine().findAny("Achievements/Gallery");
  ASSERT_TRUE(gallery && gallery->activeInHierarchy());
  expectAllReachable(gallery, {layoutPath("Achievements/Gallery", "Close"),
                               layoutPath("Achievements/Gallery", "AllBusinesses")},
                     "gallery open");
  tap(layoutPath("Achievements/Gallery", "Close"));
  frames(2);

  // The launch popup of the main world: its tabs, the resort's buy button and OK.
  if (mainWorld()) {
    tap(layoutPath("Travel", "Open"));
    frames(2);
    vh::GameObject* pop = engine().findAny(screenPath("LaunchPop"));
    ASSERT_TRUE(pop && pop->activeInHierarchy());
    expectAllReachable(pop,
                       {screenPath("LaunchPop/Tab0"), screenPath("LaunchPop/Tab1"),
                        screenPath("LaunchPop/MissionControl/Resort/Buy"), screenPath("LaunchPop/Close")},
                       "launch popup open");
    // Its events tab: the rows of the running events show their launch buttons.
    tap(screenPath("LaunchPop/Tab1"));
    frames(2);
    expectAllReachable(pop, {screenPath("LaunchPop/Tab0"), screenPath("LaunchPop/Close")}, "launch popup's events tab");
    tap(screenPath("LaunchPop/Close"));
    frames(2);
  }

  // The screens a player opens from the menu.
  checkScreen("Managers", "S1", {screenPath("S1/Close")});
  checkScreen("Upgrades", "S3", {screenPath("S3/Tab0"), screenPath("S3/Tab1"), screenPath("S3/Tab2")},
              {"Tab1", "Tab2", "Tab0"});
  checkScreen("Programmers", "S7", {screenPath("S7/Claim")});
}

// The bars hold buttons that show only now and then: the multiplier badge, the
// free spin, the exploration's entry, the event's side button or a world's
// bundle and banner, the pad to the other side world, the gift, the starter
// pack (the weekend deal takes its place once the pack is over). A player can
// have all of them at once, so each needs a place of its own: shown together,
// no two of them, nor any of them and the bars' fixed buttons, overlap, every
// one is on the screen inside its bar, the rows stay clear of both bars, and a
// tap still reaches every button.
TEST_P(WindowTaps, EverythingTheBarsCanShowAtOnceHasAPlaceOfItsOwn) { showAllTheBarsCanShow(); }

void WindowTaps::showAllTheBarsCanShow() {
  const std::string layout = GetParam().layout;
  std::vector<std::string> sometimes = {"Hud/" + layout + "/Badge", layoutPath("RewardManager", "GiftButton")};
  // The wheel turns in the main and the side worlds, not in an event's.
  if (!eventWorld()) sometimes.push_back(layout == "Land" ? "Hud/Bottom/Land/FreeSpin" : "Hud/Port/FreeSpin");
  if (mainWorld()) {
    sometimes.push_back(layoutPath("ExplorationBar", "EntryBtn"));
    sometimes.push_back(layoutPath("ExplorationBar", "EntryBtn/Badge"));
    sometimes.push_back(layoutPath("EventBar", "SideButton"));
  } else if (!eventWorld()) {
    sometimes.push_back(layoutPath("Travel", "Pad"));
  }
  for (const std::string& path : sometimes) {
    vh::GameObject* o = engine().findAny(path);
    ASSERT_NE(o, nullptr) << path;
    o->setActive(true);
  }
  // The starter pack, then the weekend deal in its place.
  const std::string pack = layoutPath("StarterPackManager", "Button");
  const std::string deal = layoutPath("WeekEndDealButtons", "DealButton");
  sometimes.push_back(pack);
  for (const std::string& offer : {pack, deal}) {
    SCOPED_TRACE(offer);
    engine().findAny(pack)->setActive(offer == pack);
    engine().findAny(deal)->setActive(offer == deal);
    sometimes.back() = offer;
    frames(2);
    checkBars(sometimes);
  }
}

void WindowTaps::checkBars(const std::vector<std::string>& sometimes) {
  const std::string layout = GetParam().layout;

  struct Placed {
    std::string path;
    vh::UiBox box;
  };
  const vh::UiPoint screen = vh::UiSystem::screenUnits(engine().device());
  const std::vector<vh::UiNode> nodes = ui().drawList();
  const vh::UiBox top = ui().nodeOf(*engine().findAny("Hud/" + layout))->worldBounds();
  const vh::UiBox bottom = ui().nodeOf(*engine().findAny("Hud/Bottom/" + layout))->worldBounds();
  auto inside = [](const vh::UiBox& outer, const vh::UiBox& b) {
    return b.x0 >= outer.x0 - 0.5f && b.x1 <= outer.x1 + 0.5f && b.y0 >= outer.y0 - 0.5f && b.y1 <= outer.y1 + 0.5f;
  };
  // What stands in a bar: its buttons and its labels of their own (cash, chips,
  // the badge, the event's banner); a part of one of them is not counted apart.
  std::vector<Placed> placed;
  for (const vh::UiNode& n : nodes) {
    const std::string& name = n.object->name();
    const bool label = name == "Cash" || name == "Chips" || name == "Badge" || name == "Banner";
    if (!n.button && !label) continue;
    const vh::UiBox b = n.worldBounds();
    if (b.width() <= 0 || b.height() <= 0) continue;
    const vh::UiPoint c = b.centre();
    if (!top.contains(c) && !bottom.contains(c)) continue;
    const std::string path = n.object->path();
    bool part = false;
    for (const Placed& p : placed) part = part || path.starts_with(p.path + "/");
    if (!part) placed.push_back({path, b});
  }
  // Each shows in a bar (as itself or its button, as the pad's), but the
  // exploration's badge, which is part of its button.
  for (const std::string& path : sometimes) {
    if (path.ends_with("EntryBtn/Badge")) continue;
    const bool there = std::any_of(placed.begin(), placed.end(), [&](const Placed& p) {
      return p.path == path || p.path.starts_with(path + "/");
    });
    EXPECT_TRUE(there) << path << " not in a bar";
  }
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const Placed& a = placed[i];
    EXPECT_TRUE(inside(top, a.box) || inside(bottom, a.box)) << a.path << " sticks out of its bar";
    EXPECT_TRUE(a.box.x0 >= -screen.x / 2 - 0.5f && a.box.x1 <= screen.x / 2 + 0.5f) << a.path << " off the screen";
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      const Placed& b = placed[j];
      EXPECT_FALSE(a.box.overlaps(b.box)) << a.path << " (" << a.box.x0 << ".." << a.box.x1 << ") overlaps " << b.path
                                          << " (" << b.box.x0 << ".." << b.box.x1 << ")";
    }
  }
  // The rows fit between the bars.
  for (const std::string& code : rows()) {
    const vh::UiNode* card = ui().nodeOf(*engine().findAny("Generators/LandScape/" + code + "/" + layout));
    ASSERT_NE(card, nullptr) << code;
    const vh::UiBox b = card->worldBounds();
    EXPECT_TRUE(b.y1 <= top.y0 + 0.5f && b.y0 >= bottom.y1 - 0.5f) << code << "'s card runs into a bar";
  }
  expectAllReachable(nullptr, {}, "everything the bars can show shown");
}

INSTANTIATE_TEST_SUITE_P(DefaultSizes, WindowTaps,
                         ::testing::Values(Window{"MainScene", &kMainRows, 540, 960, "Port", "Portrait"},
                                           Window{"MainScene", &kMainRows, 960, 540, "Land", "LandScape"},
                                           Window{"GraveyardEvent", &kGraveyardRows, 540, 960, "Port", "Portrait"},
                                           Window{"GraveyardEvent", &kGraveyardRows, 960, 540, "Land", "LandScape"},
                                           Window{"BirthdayDashEvent", &kBirthdayRows, 540, 960, "Port", "Portrait"},
                                           Window{"BirthdayDashEvent", &kBirthdayRows, 960, 540, "Land", "LandScape"},
                                           Window{"Resort", &kResortRows, 540, 960, "Port", "Portrait"},
                                           Window{"Resort", &kResortRows, 960, 540, "Land", "LandScape"},
                                           Window{"Banker", &kBankerRows, 540, 960, "Port", "Portrait"},
                                           Window{"Banker", &kBankerRows, 960, 540, "Land", "LandScape"}),
                         [](const auto& info) {
                           return std::string(info.param.scene) + (info.param.height > info.param.width ? "Portrait"
                                                                                                       : "Landscape");
                         });

// A window wider than 16:9 stretches the landscape bars: what stands at their
// left keeps its place, the screens' buttons keep to the middle and the chips
// and the tip to the right, so nothing that was apart comes together.
class WideWindowBars : public WindowTaps {};

TEST_P(WideWindowBars, EverythingTheBarsCanShowAtOnceStaysApart) { showAllTheBarsCanShow(); }

INSTANTIATE_TEST_SUITE_P(Wide, WideWindowBars,
                         ::testing::Values(Window{"MainScene", &kMainRows, 1280, 540, "Land", "LandScape"},
                                           Window{"GraveyardEvent", &kGraveyardRows, 1280, 540, "Land", "LandScape"},
                                           Window{"Resort", &kResortRows, 1280, 540, "Land", "LandScape"}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
