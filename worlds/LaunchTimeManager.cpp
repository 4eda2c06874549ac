/*
 * Keeps a daily stock of ads and shows the watch button by it. Activation restores the saved
 * count, listens for its messages, closes the popup, then checks the button and the day. A watched
 * ad and both ways of refilling save the new count and end in buttonCheck, so the button follows
 * the number. One saved date serves as the mark that pause, quit and refill move and from which
 * dayCheck measures.
 */
#include "worlds/LaunchTimeManager.h"

#include <algorithm>
#include <chrono>

#include "platform/culture.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/ui_actions.h"
#include "platform/ui_write.h"
#include "platform/wall_clock.h"
#include "worlds/BusinessManagerScript.h"
#include "worlds/WorldRules.h"

VH_COMPONENT(LaunchTimeManager);

namespace {

// The lambda runs at static initialization for its side effect. The casts are unchecked, so these
// actions must be run on a LaunchTimeManager.
[[maybe_unused]] const bool actionsRegistered = [] {
  vh::registerUiAction("LaunchTimeManager.OnShowLaunchPopup",
                       [](vh::Component& c, const std::string&) { static_cast<LaunchTimeManager&>(c).OnShowLaunchPopup(); });
  vh::registerUiAction("LaunchTimeManager.OnCloseLaunchPopup",
                       [](vh::Component& c, const std::string&) { static_cast<LaunchTimeManager&>(c).OnCloseLaunchPopup(); });
  return true;
}();

constexpr const char* kAdsKey = "LaunchTimeAds";
constexpr const char* kDayKey = "Launchbutton";

}  // namespace

void LaunchTimeManager::fields(vh::Fields<LaunchTimeManager>& f) {
  f("launchbtnMain", &LaunchTimeManager::launchbtnMain)
  ("launchPopup", &LaunchTimeManager::launchPopup)
  ("numLunchAds", &LaunchTimeManager::numLunchAds);
}

void LaunchTimeManager::onActivate() {
  // Without a saved count the field keeps its value. A saved 9 counts as 5 and a saved -2 as 0.
  if (save().exists(kAdsKey)) {
    const int saved = save().getInt(kAdsKey, kAdsPerDay);
    numLunchAds = std::clamp(saved, 0, kAdsPerDay);
    if (numLunchAds != saved) {
      vh::logLine("LaunchTimeManager: \"LaunchTimeAds\" holds " + std::to_string(saved) + "; it counts as " +
                  std::to_string(numLunchAds));
    }
  }
  listen("OnLaunchAds", [this](const vh::Message&) { onAdWatched(); });
  listen("OnShowWatchLauch", [this](const vh::Message&) { buttonCheck(); });
  // Refills the count but leaves the saved date alone, so the 24 hours run on from the earlier
  // mark; refill() moves both.
  listen("OnCheckCount", [this](const vh::Message&) {
    numLunchAds = kAdsPerDay;
    save().setInt(kAdsKey, numLunchAds);
    buttonCheck();
  });
  OnCloseLaunchPopup();
  // May come before the day's check, as a refill there checks the button again.
  buttonCheck();
  dayCheck();
}

void LaunchTimeManager::onDeactivate() {
  for (const char* name : {"OnLaunchAds", "OnShowWatchLauch", "OnCheckCount"}) stopListening(name);
}

void LaunchTimeManager::onPause(bool paused) {
  // Every pause moves the day's reference moment, not only a refill.
  if (paused) {
    WorldRules::writeCultureDate(save(), clock(), culture(), kDayKey);
  } else {
    // Pauses at 10:00 and at 20:00 leave 20:00 as the mark: a return at 11:00 the next day
    // measures 15 hours and refills nothing.
    dayCheck();
  }
}

void LaunchTimeManager::onQuit() { WorldRules::writeCultureDate(save(), clock(), culture(), kDayKey); }

void LaunchTimeManager::buttonCheck() {
  // A saved key above 0 is a countdown still running (one that does not read
  // as a number counts as running, as the countdown itself takes it).
  auto opening = [this](const char* key) { return save().exists(key) && !(save().getFloat(key, 0) <= 0); };
  const bool shown =
      numLunchAds > 0 && (opening(BusinessManagerScript::keyOf(0)) || opening(BusinessManagerScript::keyOf(1)));
  for (const auto& b : launchbtnMain) vh::ui::setShown(b, shown);
}

void LaunchTimeManager::dayCheck() {
  // With no date yet there is nothing to measure from, so the 24 hours start now and the count
  // stays.
  if (!save().exists(kDayKey)) {
    WorldRules::writeCultureDate(save(), clock(), culture(), kDayKey);
    return;
  }
  const std::optional<vh::LocalTime> since = WorldRules::readCultureDate(save(), culture(), kDayKey);
  if (!since) {
    // Written in another culture: no refill now; the next pause rewrites it.
    vh::logLine("LaunchTimeManager: \"Launchbutton\" does not read as a date (\"" + save().getString(kDayKey, "") +
                "\"); no refill at this check");
    return;
  }
  if (vh::localNow(clock()) - *since >= std::chrono::hours(24)) refill();
}

void LaunchTimeManager::refill() {
  // The mark moves with the refill; left at the old date, the next check would refill again.
  WorldRules::writeCultureDate(save(), clock(), culture(), kDayKey);
  numLunchAds = kAdsPerDay;
  save().setInt(kAdsKey, numLunchAds);
  buttonCheck();
}

void LaunchTimeManager::onAdWatched() {
  // The floor keeps the count at 0 if a reward arrives when none are left; the cut is sent all the
  // same.
  numLunchAds = std::max(numLunchAds - 1, 0);
  save().setInt(kAdsKey, numLunchAds);
  bus().send("OnReduceTimeLaunch", kCutSeconds, 0, this);
  buttonCheck();
}

void LaunchTimeManager::OnShowLaunchPopup() {
  bus().send("PopButton", 1, 0, this);
  // The number is written when the popup opens; a popup left open keeps it even if the count
  // changes.
  const std::string text = "You have " + std::to_string(numLunchAds) + " more ads you can watch today!";
  for (const auto& p : launchPopup) {
    vh::ui::setShown(p, true);
    vh::ui::setText(p ? p->findChild("LookingToLunch/MessageText") : nullptr, text);
  }
}

void LaunchTimeManager::OnCloseLaunchPopup() {
  for (const auto& p : launchPopup) vh::ui::setShown(p, false);
}
