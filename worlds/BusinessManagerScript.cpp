/*
 * Runs the purchase, opening countdown and display of two businesses, index 0 the resort and 1 the
 * banker. A save key's presence marks a business as bought, and its value is the seconds left, 0
 * or less meaning open. onCreate repairs the scene's arrays, onFirstFrame picks a mode from the
 * wallet's world name, and only the main mode counts down, cuts and catches up. There OpenBusiness
 * starts a countdown, onFrame runs it in memory, and showOpen ends it and stores the zeros. Pause,
 * deactivation and quit store a running count.
 */
#include "worlds/BusinessManagerScript.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "economy/MoneyManager.h"
#include "platform/culture.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/ui_actions.h"
#include "platform/ui_write.h"
#include "worlds/WorldRules.h"

VH_COMPONENT(BusinessManagerScript);

namespace {

[[maybe_unused]] const bool actionsRegistered = [] {
  auto bind = [](const char* name, void (BusinessManagerScript::*fn)()) {
    vh::registerUiAction(std::string("BusinessManagerScript.") + name,
                         [fn](vh::Component& c, const std::string&) { (static_cast<BusinessManagerScript&>(c).*fn)(); });
  };
  vh::registerUiAction("BusinessManagerScript.OpenBusiness", [](vh::Component& c, const std::string& a) {
    static_cast<BusinessManagerScript&>(c).OpenBusiness(std::atoi(a.c_str()));
  });
  bind("OnOpenMissionControl", &BusinessManagerScript::OnOpenMissionControl);
  bind("OnOpenEvents", &BusinessManagerScript::OnOpenEvents);
  bind("OnTestTime_Resort", &BusinessManagerScript::OnTestTime_Resort);
  bind("OnTestTime_OldSchool", &BusinessManagerScript::OnTestTime_OldSchool);
  return true;
}();

// The main world's leave stamp, written by travel, pause and quit alike: the
// catch-up counts from it, so play between a pause and a trip is not counted
// twice (the global "sysString" is written by pause and quit only).
constexpr const char* kMainWorldStamp = "sysString_MainScene";

// The reminder of business n at quit.
const char* reminderOf(int n) { return n == 0 ? "Resort is Open now" : "Old School Banker is Open now"; }

void setAll(const std::vector<vh::ObjectRef>& copies, std::string_view text) {
  for (const auto& c : copies) vh::ui::setText(c, text);
}
void showAll(const std::vector<vh::ObjectRef>& copies, bool shown) {
  for (const auto& c : copies) vh::ui::setShown(c, shown);
}

// A two-element array of the scene, with what is missing filled in (and said).
template <class T>
void twoElements(std::vector<T>& v, const char* name, T fill) {
  // The rest of the code indexes both elements without a check, so the size has to be exactly 2:
  // resize appends the fill value to a short array and drops the tail of a longer one.
  if (v.size() == 2) return;
  vh::logLine(std::string("BusinessManagerScript: ") + name + " has " + std::to_string(v.size()) +
              " elements, not 2; the missing ones count as " + (fill ? "set" : "0"));
  v.resize(2, fill);
}

}  // namespace

void BusinessManagerScript::fields(vh::Fields<BusinessManagerScript>& f) {
  f("MoneyManagerObj", &BusinessManagerScript::MoneyManagerObj)
  ("AmountBusiness", &BusinessManagerScript::AmountBusiness)
  ("TimeBusinessUnlock", &BusinessManagerScript::TimeBusinessUnlock)
  ("timerLaunch", &BusinessManagerScript::timerLaunch)
  ("Resort_Message_1", &BusinessManagerScript::Resort_Message_1)
  ("Resort_Message_2_Time", &BusinessManagerScript::Resort_Message_2_Time)
  ("OldSchool_Message_1", &BusinessManagerScript::OldSchool_Message_1)
  ("OldSchool_Message_2_Time", &BusinessManagerScript::OldSchool_Message_2_Time)
  ("UnlockBtnResort", &BusinessManagerScript::UnlockBtnResort)
  ("UnlockBtnOldSchool", &BusinessManagerScript::UnlockBtnOldSchool)
  ("launchBtnResort", &BusinessManagerScript::launchBtnResort)
  ("launchBtnOldSchool", &BusinessManagerScript::launchBtnOldSchool)
  ("launchPads", &BusinessManagerScript::launchPads)
  ("MissionControl", &BusinessManagerScript::MissionControl)
  ("EventsObject", &BusinessManagerScript::EventsObject);
}

// These names are stored in saves, so changing one would make an earlier purchase look unbought.
// The "_Time" copy is built from the same name.
const char* BusinessManagerScript::keyOf(int n) { return n == 0 ? "OpenResort" : "OpenOldSchool"; }

const std::vector<vh::ObjectRef>& BusinessManagerScript::firstLine(int n) const {
  return n == 0 ? Resort_Message_1 : OldSchool_Message_1;
}
const std::vector<vh::ObjectRef>& BusinessManagerScript::secondLine(int n) const {
  return n == 0 ? Resort_Message_2_Time : OldSchool_Message_2_Time;
}
const std::vector<vh::ObjectRef>& BusinessManagerScript::buyButton(int n) const {
  return n == 0 ? UnlockBtnResort : UnlockBtnOldSchool;
}
const std::vector<vh::ObjectRef>& BusinessManagerScript::launchButton(int n) const {
  return n == 0 ? launchBtnResort : launchBtnOldSchool;
}

void BusinessManagerScript::onCreate() {
  twoElements(AmountBusiness, "AmountBusiness", 0.0);
  twoElements(TimeBusinessUnlock, "TimeBusinessUnlock", 0.0);
  twoElements(timerLaunch, "timerLaunch", false);
  for (int n = 0; n < 2; ++n) {
    double& length = TimeBusinessUnlock[static_cast<std::size_t>(n)];
    // With a NaN every later comparison would be false: the countdown would never open and the
    // upper limit in savedSecondsLeft would never apply.
    if (!std::isfinite(length) || length < 0) {
      vh::logLine(std::string("BusinessManagerScript: the opening length of ") + keyOf(n) + " is " +
                  culture().toText(length) + "; it counts as 0");
      length = 0;
    }
    // Kept apart because setUpMainWorld overwrites TimeBusinessUnlock with saved seconds, while
    // savedSecondsLeft needs the scene's own length as its upper limit.
    authoredLength_[static_cast<std::size_t>(n)] = length;
  }
}

// With an opening length of 3600, a saved 1200 is returned as it is, while 5000 or infinity gives
// 3600. A finite negative value passes through, and setUpMainWorld opens a bought business for it.
double BusinessManagerScript::savedSecondsLeft(int n, const std::string& key) const {
  const double length = authoredLength_[static_cast<std::size_t>(n)];
  const double v = save().getFloat(key, std::numeric_limits<float>::quiet_NaN());
  // A value that is no number, or longer than the business ever waits, is the
  // whole length: the business stays bought and opens in its own time.
  if (!std::isfinite(v) || v > length) {
    vh::logLine("BusinessManagerScript: \"" + key + "\" holds " + culture().toText(v) +
                ", which is no seconds left; it counts as the opening length " + culture().toText(length));
    return length;
  }
  return v;
}

bool BusinessManagerScript::bankerRequirementMet() const {
  return save().exists("Resort_UnlockGen") && save().getInt("Resort_UnlockGen", 0) > 3;
}

void BusinessManagerScript::onFirstFrame() {
  const std::string world = MoneyManagerObj ? MoneyManagerObj->worldName : std::string();
  if (!MoneyManagerObj) vh::logLine("BusinessManagerScript: no wallet in the scene; only the launch pads are hidden");
  // Without a wallet the name is empty and the mode is Other, so the countdown, cuts, pause and
  // quit handling return early. Side needs a name from the wallet, which is why setUpSideWorld can
  // use MoneyManagerObj unchecked.
  mode_ = world == "Bitcoin" ? Mode::Main : (world == "Resort" || world == "Banker") ? Mode::Side : Mode::Other;
  if (mode_ == Mode::Main) {
    // Both businesses have to be loaded before the catch-up, which subtracts from the loaded
    // seconds and skips a business whose timerLaunch is not set.
    setUpMainWorld(0);
    setUpMainWorld(1);
    // One catch-up for both businesses, so neither is reduced twice.
    catchUp();
  } else {
    showAll(launchPads, false);
    if (mode_ == Mode::Side) setUpSideWorld();
  }
  showAll(MissionControl, true);
  showAll(EventsObject, false);
  listen("OnReduceTimeLaunch", [this](const vh::Message& m) { cut(m); });
  listening_ = true;
}

// A bought business is either open or counting; an unbought one shows its price or, for a banker
// whose requirement is not met, the coming-soon text. timerLaunch is set on each path, so the
// scene's value for it does not last.
void BusinessManagerScript::setUpMainWorld(int n) {
  const std::size_t i = static_cast<std::size_t>(n);
  const std::string key = keyOf(n);
  // A bought banker stands for the resort's unlocks having been made.
  if (n == 1 && save().exists(key)) save().setInt("Resort_UnlockGen", 10);
  if (save().exists(key)) {
    TimeBusinessUnlock[i] = savedSecondsLeft(n, key);
    if (TimeBusinessUnlock[i] <= 0) {
      timerLaunch[i] = false;
      showOpen(n);
    } else {
      timerLaunch[i] = true;
      showOpening(n);
      showSecondsLeft(n);
    }
    return;
  }
  timerLaunch[i] = false;
  // An unbought business that has a copy offers those seconds as its waiting time, and
  // OpenBusiness then starts the countdown from them.
  if (save().exists(key + "_Time")) TimeBusinessUnlock[i] = savedSecondsLeft(n, key + "_Time");
  if (n == 0 || bankerRequirementMet()) {
    showPrice(n);
  } else {
    showComingSoon(n);
  }
}

void BusinessManagerScript::setUpSideWorld() {
  // The pad leads to the other side world: the resort's from "Banker", the
  // banker's from "Resort". The "_Time" copy, written at a cut and at opening,
  // is preferred over the main key.
  const int other = MoneyManagerObj->worldName == "Banker" ? 0 : 1;
  const std::string key = keyOf(other);
  if (!save().exists(key)) return;
  const std::string copy = key + "_Time";
  // The default of 1 counts as not open, and the negated test below also turns away a NaN, so the
  // pads appear only for a value of 0 or less.
  const float left = save().getFloat(save().exists(copy) ? copy : key, 1);
  if (!(left <= 0)) return;
  showAll(launchPads, true);
  showOpen(other);
}

void BusinessManagerScript::showOpening(int n) {
  showAll(launchButton(n), false);
  for (const auto& b : buyButton(n)) {
    vh::ui::setShown(b, true);
    vh::ui::setInteractable(b, false);
    vh::ui::setButtonOn(b, false);
    vh::ui::setLabelIn(b, "OPENING");
  }
}

// More than a display change: it stores 0 under both keys, which setUpMainWorld and a side world's
// setUpSideWorld read as open. Callers in the main world clear timerLaunch first; otherwise
// onFrame would go on counting and open the business again.
void BusinessManagerScript::showOpen(int n) {
  showAll(launchButton(n), true);
  setAll(firstLine(n), "OPEN FOR");
  setAll(secondLine(n), "BUSINESS");
  showAll(buyButton(n), false);
  const std::string key = keyOf(n);
  save().setFloat(key, 0);
  save().setFloat(key + "_Time", 0);
  TimeBusinessUnlock[static_cast<std::size_t>(n)] = 0;
  if (mode_ == Mode::Main) bus().send("OnShowWatchLauch", 0, 0.3f, this);
}

void BusinessManagerScript::showPrice(int n) {
  // A business not bought yet has no launch button to show.
  showAll(launchButton(n), false);
  setAll(firstLine(n), "Time");
  const std::string price =
      "$" + (MoneyManagerObj ? MoneyManagerObj->GEtNumberNoDecimal(AmountBusiness[static_cast<std::size_t>(n)])
                             : culture().formatN(AmountBusiness[static_cast<std::size_t>(n)], 0));
  for (const auto& b : buyButton(n)) {
    vh::ui::setShown(b, true);
    vh::ui::setLabelIn(b, price);
  }
  showSecondsLeft(n);
}

void BusinessManagerScript::showComingSoon(int n) {
  setAll(firstLine(n), "COMING");
  setAll(secondLine(n), "SOON");
  showAll(launchButton(n), false);
  showAll(buyButton(n), false);
}

void BusinessManagerScript::showSecondsLeft(int n) {
  setAll(secondLine(n), culture().countdownText(TimeBusinessUnlock[static_cast<std::size_t>(n)]));
}

// Runs at the first frame and on return from a pause, for businesses that are counting. With 600 s
// left, 250 s away leaves 350 s, and 700 s away opens the business.
void BusinessManagerScript::catchUp() {
  if (mode_ != Mode::Main) return;
  // No stamp: nothing to catch up.
  const double away = vh::roundHalfToEven(WorldRules::secondsSinceStampKey(save(), clock(), kMainWorldStamp, 0));
  for (int n = 0; n < 2; ++n) {
    const std::size_t i = static_cast<std::size_t>(n);
    if (!timerLaunch[i]) continue;
    TimeBusinessUnlock[i] -= away;
    if (TimeBusinessUnlock[i] <= 0) {
      // A catch-up that reaches 0 opens at once.
      timerLaunch[i] = false;
      showOpen(n);
    } else {
      showSecondsLeft(n);
    }
  }
}

void BusinessManagerScript::cut(const vh::Message& m) {
  if (mode_ != Mode::Main) return;
  // The seconds may come as float, double or int. Another payload type leaves the NaN in place, so
  // the check below refuses it together with infinities and negative values; 0 passes.
  double s = std::numeric_limits<double>::quiet_NaN();
  if (const float* f = std::get_if<float>(&m.payload)) s = *f;
  if (const double* d = std::get_if<double>(&m.payload)) s = *d;
  if (const int* k = std::get_if<int>(&m.payload)) s = *k;
  if (!std::isfinite(s) || s < 0) {
    vh::logLine("BusinessManagerScript: OnReduceTimeLaunch refused (" + std::string(vh::payloadKind(m.payload)) +
                " payload, not a finite number of seconds of 0 or more)");
    return;
  }
  for (int n = 0; n < 2; ++n) {
    const std::size_t i = static_cast<std::size_t>(n);
    const std::string key = keyOf(n);
    // The same cut applies to both businesses, but only where the key exists, so it does not
    // shorten the wait of one not bought yet. An open one stays at 0.
    if (!save().exists(key)) continue;
    // From 100 s, a cut of 30 leaves 70, and a cut of 150 is held at 0.
    TimeBusinessUnlock[i] -= s;
    // Cut to 0 the business opens at the next frame, through the countdown.
    if (TimeBusinessUnlock[i] <= 0) {
      TimeBusinessUnlock[i] = 0;
    } else {
      showSecondsLeft(n);
    }
    save().setFloat(key, static_cast<float>(TimeBusinessUnlock[i]));
    save().setFloat(key + "_Time", static_cast<float>(TimeBusinessUnlock[i]));
  }
}

void BusinessManagerScript::onFrame() {
  if (mode_ != Mode::Main) return;
  for (int n = 0; n < 2; ++n) {
    const std::size_t i = static_cast<std::size_t>(n);
    if (!timerLaunch[i]) continue;
    TimeBusinessUnlock[i] -= time().dt();
    // Strictly below 0: a frame that ends exactly at 0 opens at the next one.
    if (TimeBusinessUnlock[i] < 0) {
      timerLaunch[i] = false;
      TimeBusinessUnlock[i] = 0;
      save().setFloat(keyOf(n), 0);
      showOpen(n);
    } else {
      showSecondsLeft(n);
    }
  }
}

void BusinessManagerScript::OpenBusiness(int BusinessNum) {
  if (BusinessNum != 0 && BusinessNum != 1) {
    vh::logLine("BusinessManagerScript: OpenBusiness(" + std::to_string(BusinessNum) + ") names no business");
    bus().send("PopButton", 2, 0, this);
    return;
  }
  const int n = BusinessNum;
  const std::size_t i = static_cast<std::size_t>(n);
  const std::string key = keyOf(n);
  const bool eligible = n == 0 || bankerRequirementMet();
  // Without a wallet the balance counts as 0. It has to reach the price, equality included, and
  // the negated test below also refuses a NaN.
  const double cash = MoneyManagerObj ? MoneyManagerObj->totalMoney : 0;
  // A business is bought once: a second buy is refused like one without cash,
  // so nothing is charged and the countdown keeps its time.
  if (save().exists(key) || !eligible || !(cash >= AmountBusiness[i])) {
    bus().send("PopButton", 2, 0, this);
    return;
  }
  bus().send("PopButton", 1, 0, this);
  bus().send("OnDicrementMoney", AmountBusiness[i], 0, this);
  showOpening(n);
  // Writing the key is what marks the business as bought: from here a second OpenBusiness, a cut
  // and the next setUpMainWorld see it as such.
  save().setFloat(key, static_cast<float>(TimeBusinessUnlock[i]));
  timerLaunch[i] = true;
  bus().send("OnSendAnalytics_Unity", std::vector<std::string>{"Business", key}, 0, this);
  // The banker's purchase refills the day's opening-time ads.
  if (n == 1) bus().send("OnCheckCount", 0, 0, this);
  if (mode_ == Mode::Main) bus().send("OnShowWatchLauch", 0, 0.3f, this);
}

void BusinessManagerScript::OnOpenMissionControl() {
  bus().send("PopButton", 1, 0, this);
  showAll(MissionControl, true);
  showAll(EventsObject, false);
}

void BusinessManagerScript::OnOpenEvents() {
  bus().send("PopButton", 1, 0, this);
  showAll(EventsObject, true);
  showAll(MissionControl, false);
}

// While the countdown runs, the next onFrame takes the 0 below zero and opens the business through
// showOpen, which also stores it.
void BusinessManagerScript::OnTestTime_Resort() { TimeBusinessUnlock[0] = 0; }
void BusinessManagerScript::OnTestTime_OldSchool() { TimeBusinessUnlock[1] = 0; }

// Only a running count is written: an open business already has its 0 from showOpen, and writing
// the key of an unbought one would mark it as bought.
void BusinessManagerScript::saveCounting() {
  for (int n = 0; n < 2; ++n) {
    const std::size_t i = static_cast<std::size_t>(n);
    if (timerLaunch[i]) save().setFloat(keyOf(n), static_cast<float>(TimeBusinessUnlock[i]));
  }
}

// The flag pairs stopListening with the listen in onFirstFrame, even when deactivation comes
// before the first frame or twice.
void BusinessManagerScript::onDeactivate() {
  if (mode_ == Mode::Main) saveCounting();
  if (listening_) stopListening("OnReduceTimeLaunch");
  listening_ = false;
}

// Pausing stores the seconds; returning subtracts the time away from the count still held in
// memory, without reloading the stored seconds.
void BusinessManagerScript::onPause(bool paused) {
  if (mode_ != Mode::Main) return;
  if (paused) {
    saveCounting();
  } else {
    catchUp();
  }
}

void BusinessManagerScript::onQuit() {
  if (mode_ != Mode::Main) return;
  saveCounting();
  for (int n = 0; n < 2; ++n) {
    const std::size_t i = static_cast<std::size_t>(n);
    if (!timerLaunch[i]) continue;
    // The reminder reads the seconds back in the device's number format.
    bus().send("OnSetupNotificationBusiness",
               std::vector<std::string>{reminderOf(n), culture().toText(static_cast<float>(TimeBusinessUnlock[i]))}, 0, this);
  }
}
