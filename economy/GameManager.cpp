/*
 * Switches the main screen's objects on and off in response to button actions and bus messages,
 * which end in the same methods. Activation hides the overlays and subscribes, the first frame
 * puts the layout, tabs, dots and popups in their starting state, and each later frame follows the
 * device's orientation and animates the menu badge. Dots are mostly changed by messages this
 * component also sends to itself. The offline popups share one stored reward: it is set when the
 * reward message arrives and read when the player collects or doubles it.
 */
#include "economy/GameManager.h"

#include <cmath>

#include "economy/EconomyHooks.h"
#include "economy/MoneyManager.h"
#include "economy/TimeManager.h"
#include "platform/engine.h"
#include "platform/orientation.h"
#include "platform/ui_actions.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"
#include "platform/ui_write.h"

VH_COMPONENT(GameManager);

namespace {

// The initializer runs during static start-up, so the action names exist before a button can ask
// for them. The constant itself is only there to trigger that run.
[[maybe_unused]] const bool actionsRegistered = [] {
  auto bind = [](const char* name, void (GameManager::*fn)()) {
    vh::registerUiAction(std::string("GameManager.") + name,
                         [fn](vh::Component& c, const std::string&) { (static_cast<GameManager&>(c).*fn)(); });
  };
  // The argument arrives as text and goes through atoi, so "3" gives 3 and text that is not a
  // number gives 0, which OnShowScreen takes as screen 0.
  auto bindInt = [](const char* name, void (GameManager::*fn)(int)) {
    vh::registerUiAction(std::string("GameManager.") + name, [fn](vh::Component& c, const std::string& a) {
      (static_cast<GameManager&>(c).*fn)(std::atoi(a.c_str()));
    });
  };
  bindInt("OnShowScreen", &GameManager::OnShowScreen);
  bindInt("OnSwitchScreen", &GameManager::OnSwitchScreen);
  bind("OnChangeMultiplier", &GameManager::OnChangeMultiplier);
  bind("OnShowMenu", &GameManager::OnShowMenu);
  bind("OnCloseMenu", &GameManager::OnCloseMenu);
  bind("OnShowLaunchPop", &GameManager::OnShowLaunchPop);
  bind("OnCloseLaunchPop", &GameManager::OnCloseLaunchPop);
  bind("OnSpecialoffer", &GameManager::OnSpecialoffer);
  bind("OnCloseSpecialoffer", &GameManager::OnCloseSpecialoffer);
  bind("OnSetTipMessage", &GameManager::OnSetTipMessage);
  bind("OnCollectOffline", &GameManager::OnCollectOffline);
  bind("OnClaimDoubleEarningOffline", &GameManager::OnClaimDoubleEarningOffline);
  return true;
}();

// Reads past the end give a lasting empty value instead of failing. The loops here rely on it:
// they run to the longer of two layout lists, and the shorter one then yields empty references.
template <class T>
const T& at(const std::vector<T>& v, std::size_t i) {
  static const T none{};
  return i < v.size() ? v[i] : none;
}

// A null parent gives an empty reference, so lookups can be nested without a check at each level.
vh::ObjectRef childOf(const vh::ObjectRef& o, const char* path) {
  return vh::ObjectRef{"", o ? o->findChild(path) : nullptr};
}

// "You were offline for " and the whole hours (two digits at least), minutes and seconds.
std::string awayText(double seconds) {
  // The fraction of a second is dropped. 3725.9 becomes 3725, so 1 hour, 2 minutes and 5 seconds,
  // written "01:02:05". Hours are not wrapped into days: 100 hours show as "100:00:00".
  const long long s = static_cast<long long>(seconds);
  const long long h = s / 3600, m = (s / 60) % 60, sec = s % 60;
  auto two = [](long long v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); };
  return two(h) + ":" + two(m) + ":" + two(sec);
}

}  // namespace

// Ties each member to a quoted key of the same spelling. The key is a separate string, so renaming
// a member does not rename it. Some entries are running state, such as multiplierNum and
// menuNotify, which onFirstFrame resets whatever they held.
void GameManager::fields(vh::Fields<GameManager>& f) {
  f("MoneyManagerObj", &GameManager::MoneyManagerObj)("menuPopup", &GameManager::menuPopup)(
      "launchPopLand", &GameManager::launchPopLand)("launchPopPort", &GameManager::launchPopPort)(
      "landscapePanel", &GameManager::landscapePanel)("portraitPanel", &GameManager::portraitPanel)(
      "GameScreens", &GameManager::GameScreens)("GameScreensPort", &GameManager::GameScreensPort)(
      "UpgradeScreen", &GameManager::UpgradeScreen)("UpgradeScreenPort", &GameManager::UpgradeScreenPort)(
      "multiplierText", &GameManager::multiplierText)("multiplierTextPort", &GameManager::multiplierTextPort)(
      "multiplierNum", &GameManager::multiplierNum)("adLimiter", &GameManager::adLimiter)(
      "upBtn", &GameManager::upBtn)("upBtnPort", &GameManager::upBtnPort)(
      "popupDoubleErning", &GameManager::popupDoubleErning)("popupDoubleErningPort", &GameManager::popupDoubleErningPort)(
      "PopupTotalDoubleEarnings", &GameManager::PopupTotalDoubleEarnings)("menucircle", &GameManager::menucircle)(
      "menucirclePort", &GameManager::menucirclePort)("menuMainCircle", &GameManager::menuMainCircle)(
      "timeTextObj", &GameManager::timeTextObj)("tipsMessage", &GameManager::tipsMessage)(
      "menuNotify", &GameManager::menuNotify)("UpgradebtnActive", &GameManager::UpgradebtnActive)(
      "UpgradebtnDeactive", &GameManager::UpgradebtnDeactive)("specialOfferPopup", &GameManager::specialOfferPopup)(
      "portraitcheck", &GameManager::portraitcheck)("landscapecheck", &GameManager::landscapecheck)(
      "StartApp", &GameManager::StartApp)("OfflineNum", &GameManager::OfflineNum)("numUpG", &GameManager::numUpG)(
      "bolUpg", &GameManager::bolUpg);
}

void GameManager::setScreen(std::size_t n, bool shown) {
  vh::ui::setShown({at(GameScreens, n), at(GameScreensPort, n)}, shown);
}

void GameManager::setDot(std::size_t i, bool shown) {
  vh::ui::setShown({at(menucircle, i), at(menucirclePort, i)}, shown);
}

// One lit copy is enough, so a dot that exists in a single layout still counts.
bool GameManager::dotLit(std::size_t i) const {
  const vh::ObjectRef& l = at(menucircle, i);
  const vh::ObjectRef& p = at(menucirclePort, i);
  return (l && l->activeSelf()) || (p && p->activeSelf());
}

void GameManager::onActivate() {
  // Starts at 1: screen 0 is left as it is, here and in OnShowScreen, where the others are hidden.
  for (std::size_t n = 1; n < std::max(GameScreens.size(), GameScreensPort.size()); ++n) setScreen(n, false);
  listenFor<int>("OnTriggerMenuNotifyOn", [this](int i) { lightDot(i); });
  listenFor<int>("OnTriggerMenuNotifyOff", [this](int i) { clearDot(i); });
  listen("OnRestMenuTriggers", [this](const vh::Message&) {
    for (std::size_t i = 0; i < std::max(menucircle.size(), menucirclePort.size()); ++i) setDot(i, false);
  });
  listen("OnCloseSpecialOffer", [this](const vh::Message&) { OnCloseSpecialoffer(); });
  listenFor<std::vector<double>>("OnCheckReward", [this](const std::vector<double>& r) {
    // The message carries the reward first and the seconds away second. A shorter list is ignored,
    // since both entries are read.
    if (r.size() >= 2) OnCheckReward(r[0], r[1]);
  });
  listen("OnDoubleScreen", [this](const vh::Message&) { OnDoubleScreen(); });
}

void GameManager::onDeactivate() {
  // These names must match the subscriptions in onActivate one for one; a listener added there
  // needs its name here too.
  for (const char* name : {"OnTriggerMenuNotifyOn", "OnTriggerMenuNotifyOff", "OnRestMenuTriggers",
                           "OnCloseSpecialOffer", "OnCheckReward", "OnDoubleScreen"}) {
    stopListening(name);
  }
}

void GameManager::onFirstFrame() {
  vh::ui::setShown({landscapePanel, portraitPanel}, false);
  multiplierNum = 1;
  vh::ui::setText({multiplierText, multiplierTextPort}, "x1");
  vh::ui::setShown({menuPopup, menuMainCircle}, false);
  vh::ui::setShown({launchPopLand, launchPopPort}, false);
  menuNotify = false;
  // Flat or unknown at start: the screen's shape decides.
  const vh::Device& d = device();
  // The shape is only the first guess. A clear landscape or portrait reading overrides it, and a
  // reading that is neither leaves the guess standing.
  bool portrait = !vh::screenIsWide(d);
  if (vh::isLandscapeReading(d.orientation)) portrait = false;
  if (vh::isPortraitReading(d.orientation)) portrait = true;
  showLayout(portrait);
  for (std::size_t t = 0; t < std::max(UpgradeScreen.size(), UpgradeScreenPort.size()); ++t) {
    vh::ui::setShown({at(UpgradeScreen, t), at(UpgradeScreenPort, t)}, false);
  }
  for (std::size_t i = 0; i < std::max(menucircle.size(), menucirclePort.size()); ++i) setDot(i, false);
  // Runs after the loop that hides all tabs, so tab 0 is the one left open. The label colours set
  // below mark the same tab as active.
  vh::ui::setShown({at(UpgradeScreen, 0), at(UpgradeScreenPort, 0)}, true);
  vh::ui::setShown({popupDoubleErning, popupDoubleErningPort}, false);
  for (const auto& part : specialOfferPopup) vh::ui::setShown(part, false);
  for (std::size_t t = 0; t < std::max(upBtn.size(), upBtnPort.size()); ++t) {
    const vh::Color c = t == 0 ? UpgradebtnActive : UpgradebtnDeactive;
    vh::ui::setTextColor({childOf(at(upBtn, t), "Name/Name"), childOf(at(upBtnPort, t), "Name/Name")}, c);
  }
  StartApp = true;
}

void GameManager::showLayout(bool portrait) {
  vh::ui::setShown(landscapePanel, !portrait);
  vh::ui::setShown(portraitPanel, portrait);
  // The two flags are always opposite after this call. Before the first one both may be false,
  // which is why onFrame tests each on its own.
  portraitcheck = portrait;
  landscapecheck = !portrait;
}

void GameManager::onFrame() {
  const vh::DeviceOrientation o = device().orientation;
  // The flags limit the switch to a real change of layout. A reading that is neither landscape nor
  // portrait matches no line, so a device laid flat keeps the layout it had.
  if (vh::isLandscapeReading(o) && !landscapecheck) showLayout(false);
  if (vh::isPortraitReading(o) && !portraitcheck) showLayout(true);

  // The menu badge: green, fading in and out over 2 s while something is new.
  vh::UiImage* badge = menuMainCircle ? menuMainCircle->getComponent<vh::UiImage>() : nullptr;
  if (!badge) return;
  if (menuNotify) {
    // A triangle wave: 0 at an even second, 1 at an odd one, 0.5 halfway. Alpha is 1 minus this,
    // so the badge is solid at 0 s, gone at 1 s and solid again at 2 s.
    const double t = 1 - std::abs(std::fmod(time().time, 2.0) - 1);
    const vh::Color c = badge->color;
    const float tf = static_cast<float>(t);
    // The colour starts from what the previous frame wrote, so the factors build up: red and blue
    // shrink towards 0 while green closes in on 1. Only alpha is computed afresh from the time.
    vh::ui::setColor(badge, vh::Color{c.r * tf, 1 + (c.g - 1) * tf, c.b * tf, 1 - tf});
  } else {
    // Only alpha goes to 0. The object stays active, so the next notice can fade it in without
    // losing its colour.
    vh::ui::setColor(badge, vh::Color{badge->color.r, badge->color.g, badge->color.b, 0});
  }
}

void GameManager::OnShowScreen(int n) {
  vh::ui::setShown(menuPopup, false);
  // Hiding comes before showing, so at most one overlay from 1 up is left open by this call.
  // Passing 0 therefore closes them all, which OnDoubleScreen uses.
  for (std::size_t s = 1; s < std::max(GameScreens.size(), GameScreensPort.size()); ++s) setScreen(s, false);
  if (n == 8) {
    // Screen 9 takes the place of 8 once the limit stands at 0. Without a limiter the limit counts
    // as not reached.
    const bool adsLeft = !adLimiter || adLimiter->adMultiplierLimit != 0;
    setScreen(adsLeft ? 8 : 9, true);
    bus().send("OnCloseTutorial", 9);
    bus().send("OnShowTutorial", 10, 0.5f);
  } else {
    // A negative number shows nothing but still closes the menu and the overlays. A number past
    // the lists does the same, through the empty reference.
    if (n >= 0) setScreen(static_cast<std::size_t>(n), true);
    switch (n) {
      case 1:
        // Screen and dot numbers differ: screen 1 clears dot 1, 3 clears 0, 4 clears 5, 5 clears 4
        // and 7 clears 2. The message is sent only when the dot is lit in some layout.
        if (dotLit(1)) bus().send("OnTriggerMenuNotifyOff", 1);
        bus().send("OnCloseTutorial", 3);
        break;
      case 3: {
        if (dotLit(0)) bus().send("OnTriggerMenuNotifyOff", 0);
        if (engine().sceneName() != "MainScene") break;
        const bool available = EconomyHooks::cashUpgradeAvailable(engine());
        if (available) bus().send("OnCloseTutorial", 12);
        // Asked after the close message above has been sent. With no answer, neither branch runs.
        // A finished step leads on to step 13 only while an upgrade can be bought; an unfinished
        // one closes both steps.
        if (const std::optional<bool> done12 = EconomyHooks::tutorialStepDone(engine(), 12)) {
          if (*done12 && available) {
            bus().send("OnShowTutorial", 13);
          } else if (!*done12) {
            bus().send("OnCloseTutorial", 12);
            bus().send("OnCloseTutorial", 13);
          }
        }
        break;
      }
      case 4:
        if (dotLit(5)) bus().send("OnTriggerMenuNotifyOff", 5);
        break;
      case 5:
        if (dotLit(4)) bus().send("OnTriggerMenuNotifyOff", 4);
        bus().send("OnShowTutorial", 4);
        break;
      case 7:
        if (dotLit(2)) bus().send("OnTriggerMenuNotifyOff", 2);
        bus().send("OnShowTutorial", 5);
        break;
      default: break;
    }
  }
  bus().send("PopButton", 1);
}

void GameManager::OnSwitchScreen(int n) {
  bus().send("PopButton", 1);
  for (std::size_t t = 0; t < std::max(UpgradeScreen.size(), UpgradeScreenPort.size()); ++t) {
    vh::ui::setShown({at(UpgradeScreen, t), at(UpgradeScreenPort, t)}, false);
    // The label colour is set for each tab in the same pass as the hiding, so the highlighted
    // label and the open tab agree. A negative number leaves all tabs closed and all labels
    // inactive.
    vh::ui::setTextColor({childOf(at(upBtn, t), "Name/Name"), childOf(at(upBtnPort, t), "Name/Name")},
                         static_cast<int>(t) == n ? UpgradebtnActive : UpgradebtnDeactive);
  }
  if (n < 0) return;
  const auto shown = static_cast<std::size_t>(n);
  vh::ui::setShown({at(UpgradeScreen, shown), at(UpgradeScreenPort, shown)}, true);
}

void GameManager::lightDot(int i) {
  menuNotify = true;
  int dot = i;
  // The codes 11 to 13 stand for tabs 0 to 2 and share dot 0. Code 12 opens tab 1, is remembered
  // in numUpG and lights dot 0; code 5 just lights dot 5.
  if (i >= 11 && i <= 13) {
    // An upgrade list: its tab comes to the front, even with the screen closed.
    OnSwitchScreen(i - 11);
    numUpG = i;
    dot = 0;
  }
  vh::ui::setShown(menuMainCircle, true);
  if (dot >= 0) setDot(static_cast<std::size_t>(dot), true);
}

void GameManager::clearDot(int i) {
  if (i >= 11 && i <= 13) {
    // The shared dot goes out only for the list that lit it last. If 11 and then 12 were lit,
    // clearing 11 leaves the dot on and clearing 12 puts it out. A plain 0 clears it regardless.
    bolUpg = i == numUpG;
    if (bolUpg) setDot(0, false);
    return;
  }
  if (i >= 0) setDot(static_cast<std::size_t>(i), false);
}

void GameManager::OnChangeMultiplier() {
  bus().send("PopButton", 1);
  const char* label = nullptr;
  double next = multiplierNum;
  // The cycle is 1, 10, 100, 0 and back to 1, with 0 as MAX. Any other value sets no label, so the
  // amount, its text and the update message are left alone, while the tutorial messages still go
  // out.
  if (multiplierNum == 1) {
    next = 10;
    label = "x10";
  } else if (multiplierNum == 10) {
    next = 100;
    label = "x100";
  } else if (multiplierNum == 100) {
    next = 0;
    label = "MAX";
  } else if (multiplierNum == 0) {
    next = 1;
    label = "x1";
  }
  if (label) {
    multiplierNum = next;
    bus().send("OnUpdateMultiplier", next);
    vh::ui::setText({multiplierText, multiplierTextPort}, label);
  }
  bus().send("OnCloseTutorial", 8);
  bus().send("OnShowTutorial", 9, 10.0f);
}

void GameManager::OnShowMenu() {
  bus().send("PopButton", 1);
  vh::ui::setShown(menuPopup, true);
  // Stops the blinking but leaves the badge object active; onFrame then makes it transparent.
  // OnCloseMenu hides the object as well, and lightDot shows it again.
  menuNotify = false;
  bus().send("OnCloseTutorial", 3);
}

void GameManager::OnCloseMenu() {
  bus().send("PopButton", 1);
  menuNotify = false;
  vh::ui::setShown({menuMainCircle, menuPopup}, false);
}

void GameManager::OnShowLaunchPop() {
  bus().send("PopButton", 1);
  vh::ui::setShown({launchPopLand, launchPopPort}, true);
}

void GameManager::OnCloseLaunchPop() {
  bus().send("PopButton", 1);
  vh::ui::setShown({launchPopLand, launchPopPort}, false);
}

void GameManager::OnSpecialoffer() {
  bus().send("PopButton", 1);
  for (const auto& part : specialOfferPopup) vh::ui::setShown(part, true);
  // The offer is made of its own parts plus overlay 14, so opening and closing must treat both.
  setScreen(14, true);
}

void GameManager::OnCloseSpecialoffer() {
  bus().send("PopButton", 1);
  for (const auto& part : specialOfferPopup) vh::ui::setShown(part, false);
  setScreen(14, false);
}

void GameManager::OnSetTipMessage() {
  // Without tips there is no entry to pick, and the labels keep their text. Otherwise one tip is
  // drawn for all labels, so both layouts show the same one.
  if (tipsMessage.empty()) return;
  const std::string& tip = tipsMessage[static_cast<std::size_t>(random().range(0, static_cast<int>(tipsMessage.size())))];
  for (const auto& label : timeTextObj) vh::ui::setText(label, tip);
}

void GameManager::OnCheckReward(double reward, double secondsAway) {
  // Stores the single amount; doubling is done where it is needed. For a reward of 500 the popup
  // shows 500 and 1000, OnCollectOffline pays 500 and OnClaimDoubleEarningOffline pays 1000.
  OfflineNum = reward;
  const std::string money = MoneyManagerObj ? MoneyManagerObj->GetStringForValue(OfflineNum) : "";
  const std::string doubled = MoneyManagerObj ? MoneyManagerObj->GetStringForValue(2 * OfflineNum) : "";
  // Screen 2 is the welcome-back popup. Its background child has a different name in each layout,
  // so each copy is paired with its own.
  const std::pair<vh::ObjectRef, const char*> copies[] = {{at(GameScreens, 2), "OfflineEarningSmallBg"},
                                                          {at(GameScreensPort, 2), "OfflineEarningBigBg"}};
  for (const auto& [popup, bg] : copies) {
    vh::ui::setShown(popup, true);
    const vh::ObjectRef box = childOf(popup, bg);
    vh::ui::setText(childOf(box, "TimeText"), "You were offline for " + awayText(secondsAway));
    vh::ui::setText(childOf(box, "MoneyEarn"), "$" + money);
    vh::ui::setText(childOf(box, "DoubleEarnText"),
                     "Watch Ad for <color=#00FF01FF>double earnings </color> ($" + doubled + ")");
  }
}

void GameManager::rateReviewAfterCollect() {
  // The screen is free again: the rate prompt (RateReviewScript, when the world
  // has one) marks it so and shows itself when it is due.
  if (bus().listenerCount("OnCheckIfHasRateReview") > 0) bus().send("OnCheckIfHasRateReview", 0, 0, this);
}

void GameManager::OnCollectOffline() {
  bus().send("OnIncrementMoney", OfflineNum);
  rateReviewAfterCollect();
}

void GameManager::OnDoubleScreen() {
  // Closes the welcome-back popup, which is overlay 2, before the doubled one appears.
  OnShowScreen(0);
  vh::ui::setShown({popupDoubleErning, popupDoubleErningPort}, false);
  OnSetTipMessage();
  // Worked out from the stored reward, so OnCheckReward has to have run first. Without a money
  // manager the text is a bare "$".
  const std::string doubled = "$" + (MoneyManagerObj ? MoneyManagerObj->GetStringForValue(2 * OfflineNum) : "");
  for (const vh::ObjectRef* popup : {&popupDoubleErning, &popupDoubleErningPort}) {
    vh::ui::setShown(*popup, true);
    vh::ui::setText(childOf(childOf(*popup, "OfflineEarningSmallBg"), "MoneyEarn"), doubled);
  }
}

void GameManager::OnClaimDoubleEarningOffline() {
  bus().send("PopButton", 1);
  // The payment is sent before the rate prompt is told that the screen is free, the same order as
  // in OnCollectOffline.
  bus().send("OnIncrementMoney", 2 * OfflineNum);
  vh::ui::setShown({popupDoubleErning, popupDoubleErningPort}, false);
  rateReviewAfterCollect();
}
