/*
 * Runs a world's timed profit boost and works out what its rows earned during an absence.
 * Activation registers the listeners and loads the saved factors, then starts two delayed
 * routines: the boost setup after 0.1 s and the offline check after 0.5 s. Setup restores the
 * day's ad count and the time left, less the time away; onFrame then counts adTimerHolder down and
 * ends the boost. The rows learn of a new factor through OnSetAdMultiplier. The labels read
 * adMultiplierStatus, so it has to be settled before UpdateMultiplier is called.
 */
#include "economy/TimeManager.h"

#include <cmath>
#include <cstdio>

#include "economy/GeneratorScript.h"
#include "economy/MainGeneratorScript.h"
#include "economy/MoneyManager.h"
#include "economy/TimerSingleton.h"
#include "platform/culture.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/stamp.h"
#include "platform/ui_image.h"
#include "platform/ui_write.h"

VH_COMPONENT(TimeManager);

namespace {

// The local date as one number, 2024-01-31 -> 20240131.
int dateNumber(vh::LocalTime t) {
  const vh::DateParts p = vh::datePartsOf(t);
  // Month and day get two digits each, so two different dates cannot give the same number.
  // dailyLimit tests it for equality only.
  return p.year * 10000 + p.month * 100 + p.day;
}

vh::Color mix(const vh::Color& a, const vh::Color& b, float t) {
  // t is not clamped here: 0 gives a, 1 gives b, and the caller has to stay between them.
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void TimeManager::fields(vh::Fields<TimeManager>& f) {
  f("MoneyManagerObj", &TimeManager::MoneyManagerObj)("mainGen", &TimeManager::mainGen)(
      "numOfflineErn", &TimeManager::numOfflineErn)("nameGenerators", &TimeManager::nameGenerators)(
      "offlineSeconds", &TimeManager::offlineSeconds)("rewardGet", &TimeManager::rewardGet)(
      "onGameTextTimer", &TimeManager::onGameTextTimer)("onGameTextTimerPort", &TimeManager::onGameTextTimerPort)(
      "onPopupTextTimer", &TimeManager::onPopupTextTimer)("onPopupTextTimerPort", &TimeManager::onPopupTextTimerPort)(
      "onPopupAdRemaining", &TimeManager::onPopupAdRemaining)(
      "onPopupAdRemainingPort", &TimeManager::onPopupAdRemainingPort)("onPopupMessage", &TimeManager::onPopupMessage)(
      "onPopupMessagePort", &TimeManager::onPopupMessagePort)("watchbtn", &TimeManager::watchbtn)(
      "continueBtn", &TimeManager::continueBtn)("tvboarder", &TimeManager::tvboarder)(
      "watchbtnPort", &TimeManager::watchbtnPort)("continueBtnPort", &TimeManager::continueBtnPort)(
      "tvboarderPort", &TimeManager::tvboarderPort)("adMultiplierTimer", &TimeManager::adMultiplierTimer)(
      "adMultiplierStatus", &TimeManager::adMultiplierStatus)("adMultiplierLimit", &TimeManager::adMultiplierLimit)(
      "adTimerHolder", &TimeManager::adTimerHolder)("adMultiplier", &TimeManager::adMultiplier)(
      "origColor", &TimeManager::origColor)("blinkColor", &TimeManager::blinkColor)(
      "lightLightColor", &TimeManager::lightLightColor)("adplier", &TimeManager::adplier)(
      "watchingAds", &TimeManager::watchingAds)("AmountBusiness", &TimeManager::AmountBusiness)(
      "permanentAdMultiplier", &TimeManager::permanentAdMultiplier)(
      "BoostGoldMultiplier", &TimeManager::BoostGoldMultiplier)("versionAppString", &TimeManager::versionAppString)(
      "multiplierText", &TimeManager::multiplierText);
}

// Puts the world's name behind the prefix, so each world keeps its own time left, ad count and
// factors. Without a MoneyManagerObj the bare prefix is the key, so the link must be the same when
// an entry is written and when it is read back.
std::string TimeManager::key(const char* prefix) const {
  return prefix + (MoneyManagerObj ? MoneyManagerObj->worldName : std::string());
}

// With a chips factor of 3 and a permanent one of 2, the labels show 5 during a boost and 3
// without one. With no chips factor and no boost they show 2, the literal here and not
// permanentAdMultiplier.
double TimeManager::shownFactor() const {
  if (adMultiplierStatus) return factorOn();
  return BoostGoldMultiplier == 0 ? 2 : BoostGoldMultiplier;
}

std::string TimeManager::highlight() const {
  // The clamp keeps each channel within 0 to 255, so it prints as exactly two digits and the six
  // digits plus the terminator fit into hex. The default colour (1, 0.84, 0) gives FFD600, as 0.84
  // × 255 = 214.2 rounds to 214.
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  char hex[8];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X", byte(lightLightColor.r), byte(lightLightColor.g),
                byte(lightLightColor.b));
  return hex;
}

void TimeManager::onActivate() {
  versionAppString = "Ver " + device().appVersion;
  watchingAds = false;
  if (mainGen) nameGenerators = mainGen->genNames_Code;
  listenFor<int>("OnStartAdMultiplierTime", [this](int) { onStartAdMultiplierTime(); });
  listenFor<int>("OnUseAdsLimit", [this](int) {
    // The count may drop below 0 here; OnUpdateAdMultiplier brings it back to 0, then shows and
    // saves it.
    adMultiplierLimit -= 1;
    OnUpdateAdMultiplier();
  });
  listenFor<double>("OnBoostWithGold", [this](double d) { onBoostWithGold(d); });
  listen("OnResetAllGenerator", [](const vh::Message&) {});  // the boost survives a prestige claim
  listen("OnWatchingAds", [this](const vh::Message&) { watchingAds = true; });
  // Marks that no pause is waiting to be handled, so a resume call without a pause before it does
  // not run the setup a second time.
  adplier = true;
  const std::string& scene = engine().sceneName();
  // Written at the first activation in that scene only; an existing entry is left as it is.
  if (scene == "Banker" && !save().exists("BankerFist")) save().setInt("BankerFist", 1);
  if (scene == "Resort" && !save().exists("ResortFist")) save().setInt("ResortFist", 1);
  vh::SaveStore& s = save();
  // A saved factor replaces the one the component came with. When there is none, the default is
  // saved at once, so later activations take the first branch.
  if (s.exists(key("permanentAdMultiplier_"))) {
    permanentAdMultiplier = s.getDouble(key("permanentAdMultiplier_"), 2);
  } else {
    permanentAdMultiplier = 2;
    s.setDouble(key("permanentAdMultiplier_"), 2);
  }
  if (s.exists(key("BoostGoldMultiplier"))) {
    BoostGoldMultiplier = s.getDouble(key("BoostGoldMultiplier"), 0);
  } else {
    BoostGoldMultiplier = 0;
    s.setDouble(key("BoostGoldMultiplier"), 0);
  }
  for (const auto& label : multiplierText) vh::ui::setText(label, "x" + culture().toText(factorOn()));
  CalculateReward();
  startRoutine(setupLater());
  bus().send("OnRefreshEventStatus", 0, 1.0f);
}

// The handlers capture this object, so every name listened for in onActivate has to be in this
// list as well. The time left is written only while a boost runs; otherwise the saved value
// stands.
void TimeManager::onDeactivate() {
  if (adMultiplierStatus) saveTimeLeft();
  for (const char* name : {"OnStartAdMultiplierTime", "OnUseAdsLimit", "OnBoostWithGold", "OnResetAllGenerator",
                           "OnWatchingAds"}) {
    stopListening(name);
  }
}

void TimeManager::saveTimeLeft() { save().setFloat(key("AdMultiplierTime_"), adTimerHolder); }

// Going to the background saves the time left and clears adplier; the return then reads that value
// back through the setup and takes the time away off it. A return from an ad uses up watchingAds
// and stops there: the time left in memory stands and no offline earnings are checked.
void TimeManager::onPause(bool paused) {
  if (paused) {
    adplier = false;
    saveTimeLeft();
    return;
  }
  currentDate_ = vh::localNow(clock());
  if (watchingAds) {
    watchingAds = false;
    return;
  }
  if (!adplier) {
    adplier = true;
    OnSetupAdMultiplierTimer();
    CalculateReward();
  }
}

void TimeManager::onQuit() { saveTimeLeft(); }

vh::Routine TimeManager::setupLater() {
  co_await vh::waitSeconds(0.1f);
  OnSetupAdMultiplierTimer();
}

void TimeManager::showAdButtons() {
  // Only an exact 0 brings up the continue buttons, so a caller that lowers the count must stop it
  // at 0 first, as OnUpdateAdMultiplier does.
  const bool none = adMultiplierLimit == 0;
  vh::ui::setShown({continueBtn, continueBtnPort}, none);
  vh::ui::setShown({watchbtn, watchbtnPort}, !none);
}

// The count and its date are written together at a refill, and later uses rewrite the count alone.
// If either entry is missing, as on a first run, the day starts with 6.
void TimeManager::dailyLimit() {
  currentDate_ = vh::localNow(clock());
  const int today = dateNumber(currentDate_);
  vh::SaveStore& s = save();
  // Mended: the count refills when the local date changes (the whole date, so a
  // return on the same day of a later month refills too).
  if (s.exists(key("HasDate_")) && s.getInt(key("HasDate_"), 0) == today && s.exists(key("AdLimitPerDay_"))) {
    adMultiplierLimit = s.getInt(key("AdLimitPerDay_"), 6);
  } else {
    adMultiplierLimit = 6;
    s.setInt(key("AdLimitPerDay_"), 6);
    s.setInt(key("HasDate_"), today);
  }
  showAdButtons();
}

// Needs the stamps of the last leave still in the save, and runs again after each pause that was
// not for an ad. A saved time of 0 means no boost was running.
void TimeManager::OnSetupAdMultiplierTimer() {
  dailyLimit();
  vh::SaveStore& s = save();
  const std::string timeKey = key("AdMultiplierTime_");
  if (!s.exists(timeKey)) {
    adMultiplierStatus = false;
    adTimerHolder = 0;
    s.setFloat(timeKey, 0);
  } else if (const float saved = s.getFloat(timeKey, 0); saved != 0) {
    const TimerSingleton* timer = TimerSingleton::instance(engine());
    const std::string stampKey = "sysString_" + (timer ? timer->ActiveScene : std::string("MainScene"));
    std::optional<double> away;
    // Both stamps must exist before time is taken off; away stays empty otherwise, and also when
    // secondsSinceStamp returns nothing.
    if (s.exists("sysString") && s.exists(stampKey)) away = vh::secondsSinceStamp(clock(), s.getString(stampKey, ""));
    if (away) {
      // The comparison is in whole seconds, the subtraction below is exact. Saved 7200 and away
      // 1800 leave 5400. Saved 100 and away 100.3 both round to 100, so the boost is not yet over
      // here, but the timer becomes about -0.3 and onFrame ends it.
      const double sec = std::nearbyint(*away);
      const double t = std::nearbyint(static_cast<double>(saved));
      if (t < sec) {
        // The status still turns true further down, so the next onFrame takes the timer below 0
        // and does the regular ending with its labels and message.
        adTimerHolder = 0;
        s.setFloat(timeKey, 0);
        bus().send("OnSetAdMultiplier", factorOff(), 0.5f);
        UpdateTimeString();
      } else {
        adTimerHolder = saved - static_cast<float>(*away);
        bus().send("OnSetAdMultiplier", factorOn(), 0.5f);
      }
    }
    // Without a stamp the time left in memory stands (0 after an activation), so
    // the boost ends at the next frame.
    adMultiplierStatus = true;
  } else {
    adMultiplierStatus = false;
  }
  // Mended: with no boost running, the rows still get the chips-bought part of
  // the factor, so it survives a reload.
  if (!adMultiplierStatus && BoostGoldMultiplier != 0) bus().send("OnSetAdMultiplier", factorOff(), 0.5f);
  // Comes after the branches because the factor and the popup message both depend on the final
  // adMultiplierStatus.
  UpdateMultiplier();
  const std::string text = "You have <#" + highlight() + ">" + std::to_string(adMultiplierLimit) +
                           " more</color> ad bonuses that you can use today";
  vh::ui::setText({onPopupAdRemaining, onPopupAdRemainingPort}, text);
}

void TimeManager::UpdateMultiplier() {
  for (const auto& label : multiplierText) vh::ui::setText(label, "x" + culture().toText(shownFactor()));
  OpenAdMultiplerScreen();
}

void TimeManager::OpenAdMultiplerScreen() {
  bus().send("OnStopTimerTvButton", 0);
  // The 4 hours are fixed text, while the time really added is adMultiplierTimer (14400 s / 3600 =
  // 4 h by default). Change both together.
  const std::string text =
      adMultiplierStatus ? "<#" + highlight() + ">Watch another </color>ad to increase your timer by 4 hours"
                         : "Watch fine quality ad and will recieve a x" + culture().toText(shownFactor()) +
                               " Profit boost for 4hrs";
  vh::ui::setText({onPopupMessage, onPopupMessagePort}, text);
}

// A further ad during a boost only adds time: 5400 s left become 5400 + 14400 = 19800 s, and the
// factor is not sent again. The day's count is lowered by OnUseAdsLimit, not here.
void TimeManager::onStartAdMultiplierTime() {
  if (!adMultiplierStatus) {
    adMultiplierStatus = true;
    bus().send("OnSetAdMultiplier", factorOn(), 0.5f);
  }
  UpdateMultiplier();
  // All four are hidden first; OnUpdateAdMultiplier below then shows the pair that fits the count.
  vh::ui::setShown({watchbtn, continueBtn, watchbtnPort, continueBtnPort}, false);
  adTimerHolder += adMultiplierTimer;
  OnUpdateAdMultiplier();
}

void TimeManager::onBoostWithGold(double d) {
  // The chips-bought factor is saved for good: one that is not a positive
  // number would turn the boosted profits negative or void.
  if (!(d > 0) || !std::isfinite(d)) {
    // The test is written as !(d > 0) so that NaN, which fails every comparison, is refused too.
    vh::logLine("TimeManager: OnBoostWithGold refused the factor " + culture().toText(d) +
                " (a factor is a positive number)");
    return;
  }
  // Chips factors add up: 3 on top of 2 gives 5, and with a permanent factor of 2 factorOn becomes
  // 7.
  BoostGoldMultiplier += d;
  save().setDouble(key("BoostGoldMultiplier"), BoostGoldMultiplier);
  bus().send("OnSetAdMultiplier", factorOn(), 0.5f);
  UpdateMultiplier();
  OnUpdateAdMultiplier();
}

void TimeManager::OnUpdateAdMultiplier() {
  std::string text;
  // Must come before showAdButtons and the save, so that neither meets a negative count.
  if (adMultiplierLimit <= 0) {
    adMultiplierLimit = 0;
    text = "You have <#" + highlight() + ">" + "0" + " " + "</color> ad " + "bonuses" + " that you can use today";
  } else {
    text = "You have <#" + highlight() + ">" + std::to_string(adMultiplierLimit) + " " + "more" + "</color> ad " +
           (adMultiplierLimit == 1 ? "bonus" : "bonuses") + " that you can use today";
  }
  showAdButtons();
  vh::ui::setText({onPopupAdRemaining, onPopupAdRemainingPort}, text);
  save().setInt(key("AdLimitPerDay_"), adMultiplierLimit);
}

void TimeManager::setTimeLabels(const std::string& main, const std::string& popup) {
  vh::ui::setText({onGameTextTimer, onGameTextTimerPort}, main);
  vh::ui::setText({onPopupTextTimer, onPopupTextTimerPort}, popup);
}

void TimeManager::UpdateTimeString() {
  const std::string t = culture().countdownText(adTimerHolder);
  setTimeLabels(t, t);
}

void TimeManager::setBorders(const vh::Color& c) {
  vh::ui::setColor({tvboarder, tvboarderPort}, c);
}

void TimeManager::onFrame() {
  if (adMultiplierStatus) {
    adTimerHolder -= time().dt();
    // The status goes off before UpdateMultiplier, so the labels return to the factor without a
    // boost. Saving 0 keeps the next setup from finding the ended boost again.
    if (adTimerHolder < 0) {
      adTimerHolder = 0;
      adMultiplierStatus = false;
      setTimeLabels("00:00:00", "00:00:00");
      bus().send("OnSetAdMultiplier", factorOff());
      save().setFloat(key("AdMultiplierTime_"), 0);
      UpdateMultiplier();
    } else {
      const std::string t = culture().countdownText(adTimerHolder);
      setTimeLabels(t, t + " Remaining");
      // Puts back the steady colour, since the blinking may have stopped halfway between the two.
      setBorders(origColor);
    }
    return;
  }
  // No boost: the TV button's border blinks, a triangle wave of 2 s.
  const float t = static_cast<float>(1 - std::abs(std::fmod(time().time, 2.0) - 1));
  // At 0 s of the wave t is 0 (origColor), at 0.5 s it is 0.5, at 1 s it is 1 (blinkColor), and at
  // 1.5 s it is 0.5 again.
  setBorders(mix(origColor, blinkColor, t));
}

void TimeManager::CalculateReward() { startRoutine(OnCheckOffline()); }

// Adds a tenth of the cycle earnings of each active row with a manager, then pays that sum once
// per offlineSeconds of absence. An offer ends the routine, so the rate prompt is not asked for in
// the same run.
vh::Routine TimeManager::OnCheckOffline() {
  co_await vh::waitSeconds(0.5f);
  const TimerSingleton* timer = TimerSingleton::instance(engine());
  const std::string scene = timer ? timer->ActiveScene : engine().sceneName();
  vh::GameObject* container = find("Generators");
  mainGen.ptr = container ? container->getComponent<MainGeneratorScript>() : nullptr;
  if (mainGen) nameGenerators = mainGen->genNames_Code;
  const std::string stampKey = "sysString_" + scene;
  if (save().exists(stampKey)) {
    // The member keeps its value between runs; without this reset each return would add the rows
    // again.
    numOfflineErn = 0;
    vh::GameObject* rows = find("Generators/LandScape");
    for (std::size_t i = 0; i < nameGenerators.size(); ++i) {
      const std::string record = "btnName_" + nameGenerators[i];
      if (!save().exists(record) || !save().getBool(vh::SaveStore::tagKey(record, "HasManager"), false)) continue;
      // Name i belongs to child i of the container, so nameGenerators and the children must be in
      // the same order. A missing child or component leaves the row out.
      const GeneratorScript* row =
          rows && i < rows->childCount() ? rows->child(i)->getComponent<GeneratorScript>() : nullptr;
      if (row && row->isActiveGen) numOfflineErn += row->earningsPerCycle * static_cast<double>(0.1f);
    }
    // A stamp that gives no time counts as 0 s away, which stays under the minute needed below.
    const double away = vh::secondsSinceStamp(clock(), save().getString(stampKey, "")).value_or(0);
    const int a = static_cast<int>(std::nearbyint(away));
    if (a >= 60) {
      // offlineSeconds is a double, so the division keeps its fraction. A single row earning 50 a
      // cycle adds about 5; after 600 s with offlineSeconds at 5 the reward is 600 / 5 × 5 = 600.
      rewardGet = a / offlineSeconds * numOfflineErn;
      if (rewardGet > static_cast<double>(0.9f)) {
        // The order is fixed for the receiver: the reward first, then the seconds away.
        bus().send("OnCheckReward", std::vector<double>{rewardGet, static_cast<double>(a)}, 0.5f);
        co_return;
      }
    }
  }
  // No offline earnings to offer: the rate prompt (RateReviewScript, when the
  // world has one) may show once it is due.
  if (bus().listenerCount("OnCheckIfHasRateReview") > 0) bus().send("OnCheckIfHasRateReview", 0, 0, this);
}
