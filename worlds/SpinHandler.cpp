/*
 * Runs the reward wheel's panel and free-spin button, pays out won segments and keeps a timed
 * multiplier going per scene. A win arrives as the "OnSpinnerGiveReward" index that SpinnerDG
 * sends when its spin ends; onGiveReward turns it into a prize and, for a multiplier, starts the
 * countdown that onFrame carries on. The save store bridges the gaps in play: saveTimeLeft writes
 * the remaining seconds with a stamp, and catchUp later takes off the time that passed since.
 * Activation has to set scene_ first, because the save keys are built from it, and load the
 * multiplier before catchUp tests it.
 */
#include "worlds/SpinHandler.h"

#include <cmath>

#include "economy/GeneratorScript.h"
#include "economy/TimeWarp.h"
#include "economy/TimerSingleton.h"
#include "platform/culture.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/stamp.h"
#include "platform/ui_actions.h"
#include "platform/ui_write.h"
#include "worlds/SpinnerDG.h"
#include "worlds/WeekendDealCall.h"
#include "worlds/WheelRules.h"

VH_COMPONENT(SpinHandler);

namespace {

// The bool exists only so that its initializer runs and registers the names. Each handler casts
// without a check, so these actions have to be run on a SpinHandler component.
[[maybe_unused]] const bool actionsRegistered = [] {
  vh::registerUiAction("SpinHandler.OnShowSpinner",
                       [](vh::Component& c, const std::string&) { static_cast<SpinHandler&>(c).OnShowSpinner(); });
  vh::registerUiAction("SpinHandler.OnCloseSpinner",
                       [](vh::Component& c, const std::string&) { static_cast<SpinHandler&>(c).OnCloseSpinner(); });
  vh::registerUiAction("SpinHandler.OnGreatButton",
                       [](vh::Component& c, const std::string&) { static_cast<SpinHandler&>(c).OnGreatButton(); });
  return true;
}();

// Positions among a panel's children, not names: reordering those children in the scene makes the
// view switches act on the wrong objects.
constexpr std::size_t kWheelView = 5;
constexpr std::size_t kPrizeView = 6;

vh::GameObject* childOf(const vh::ObjectRef& panel, std::string_view path) {
  return panel ? panel->findChild(path) : nullptr;
}

}  // namespace

void SpinHandler::fields(vh::Fields<SpinHandler>& f) {
  f("freespinBtn", &SpinHandler::freespinBtn);
  f("SpinWheelPanel", &SpinHandler::SpinWheelPanel);
  f("SpinnerStatus", &SpinHandler::SpinnerStatus);
  f("Rewards", &SpinHandler::Rewards);
  f("giveRewards", &SpinHandler::giveRewards);
  f("givetimeEvent", &SpinHandler::givetimeEvent);
  f("rewardIcons", &SpinHandler::rewardIcons);
  f("wheelObj", &SpinHandler::wheelObj);
  f("TotalMultiplier", &SpinHandler::TotalMultiplier);
  f("timeEventHolder", &SpinHandler::timeEventHolder);
  f("startSpinner", &SpinHandler::startSpinner);
}

// SIZE_MAX stands for "no drawn wheel seen"; it then falls back to the weight count, so missing
// wheels don't shorten the result. With 8 weights, 8 kinds, 8 amounts, 7 times and 8 drawn
// children the wheel plays 7. Callers rely on this bound to index Rewards, giveRewards and
// givetimeEvent without further checks. Without a SpinnerDG beside it the weight count is 0, which
// leaves no segment.
std::size_t SpinHandler::segments() const {
  std::size_t weights = 0;
  std::size_t drawn = SIZE_MAX;
  for (const vh::ObjectRef& w : wheelObj) {
    if (w) drawn = std::min(drawn, w->childCount());
  }
  if (const SpinnerDG* dg = gameObject().getComponent<SpinnerDG>()) {
    weights = dg->weightList.size();
    for (const vh::ObjectRef* w : {&dg->wheelObj, &dg->wheelObjPort}) {
      if (*w) drawn = std::min(drawn, (*w)->childCount());
    }
  }
  if (drawn == SIZE_MAX) drawn = weights;
  return WheelRules::segmentCount({weights, Rewards.size(), giveRewards.size(), givetimeEvent.size(), drawn});
}

void SpinHandler::onCreate() { SpinnerStatus = false; }

void SpinHandler::onActivate() {
  scene_ = engine().sceneName();
  std::string mismatch;
  const SpinnerDG* dg = gameObject().getComponent<SpinnerDG>();
  // This call passes only the lists, to collect a text about their differing lengths; the drawn
  // wheels come in through segments() below.
  WheelRules::segmentCount({dg ? dg->weightList.size() : 0, Rewards.size(), giveRewards.size(), givetimeEvent.size()},
                           &mismatch);
  if (!mismatch.empty() || segments() == 0) {
    vh::logLine("SpinHandler in " + scene_ + ": " + (mismatch.empty() ? "no segments" : mismatch) +
                (segments() == 0 ? "; the free spin never shows" : ""));
  }
  // 1-2. The button starts hidden; the marker, or the row rule, shows it.
  for (const vh::ObjectRef& b : freespinBtn) vh::ui::setShown(b, false);
  writeCaptions();
  // The check can run once per button, but its first success writes the marker and shows every
  // button. With two layout copies and four unlocked rows, the first pass does the work and the
  // second finds the marker.
  for (std::size_t i = 0; i < freespinBtn.size(); ++i) {
    if (save().exists("SpinOpen" + scene_)) {
      if (segments() > 0) vh::ui::setShown(freespinBtn[i], true);
    } else {
      OnCheckingIfCanActive();
    }
  }
  // 3. The panels closed, on their wheel view, their buttons bound.
  for (const vh::ObjectRef& panel : SpinWheelPanel) {
    vh::ui::setShown(panel, false);
    vh::ui::onClick(childOf(panel, "ExitBtn"), [this] { OnCloseSpinner(); });
    vh::ui::setShown(vh::ui::childAt(panel, kWheelView), true);
    vh::GameObject* prize = vh::ui::childAt(panel, kPrizeView);
    vh::ui::onClick(prize ? prize->findChild("okaybtn") : nullptr, [this] { OnGreatButton(); });
    vh::ui::setShown(prize, false);
  }
  // 4. The multiplier of this world.
  loadMultiplier();
  writeMultiplierLabels();
  // Sent with a delay of one second and before catchUp, which sends it again if it finds a
  // multiplier to resume or to end.
  bus().send("OnSpinnerUpdate_", 0, 1.0f, this);
  // 5.
  listenFor<int>("OnSpinnerGiveReward", [this](const int& k) { onGiveReward(k); });
  listenFor<int>("OnStartSpinBtn", [this](const int&) { onStartSpinBtn(); });
  // 6.
  writeSegmentLabels();
  catchUp();
  // 7.
  if (scene_ == "Resort" || scene_ == "Banker") bus().send("OnStartSpinBtn", 0, 0.5f, this);
}

// The button callbacks capture this handler, so they are removed together with the bus listeners;
// onActivate binds them all again. The time is saved only while it counts down, so an idle handler
// leaves the saved time and stamp as they were.
void SpinHandler::onDeactivate() {
  stopListening("OnSpinnerGiveReward");
  stopListening("OnStartSpinBtn");
  for (const vh::ObjectRef& panel : SpinWheelPanel) {
    if (vh::UiButton* b = vh::ui::Target(childOf(panel, "ExitBtn")).button()) b->removeAllListeners();
    vh::GameObject* prize = vh::ui::childAt(panel, kPrizeView);
    if (vh::UiButton* b = vh::ui::Target(prize ? prize->findChild("okaybtn") : nullptr).button()) {
      b->removeAllListeners();
    }
  }
  if (startSpinner) saveTimeLeft(timeEventHolder);
}

// Resuming does not go on from the value in memory: catchUp reads back the time saved at the pause
// and subtracts the time away. With 120 s left, a pause of 50 s leaves 70, and one of 130 s ends
// the multiplier.
void SpinHandler::onPause(bool paused) {
  if (!startSpinner) return;
  if (paused) {
    saveTimeLeft(timeEventHolder);
  } else {
    catchUp();
  }
}

void SpinHandler::onQuit() {
  if (startSpinner) saveTimeLeft(timeEventHolder);
}

// The two keys belong together: the seconds are only meaningful as of the stamp. Writing one
// without the other would make catchUp subtract the wrong stretch of time.
void SpinHandler::saveTimeLeft(float seconds) {
  save().setFloat("SpinMultiplierTime" + scene_, seconds);
  save().setString("SpinMultiplierStamp" + scene_, vh::stampText(clock()));
}

// ---- the free-spin button

void SpinHandler::showButtons() {
  if (segments() == 0) return;
  for (const vh::ObjectRef& b : freespinBtn) vh::ui::setShown(b, true);
}

void SpinHandler::onStartSpinBtn() {
  if (segments() == 0) return;
  // From here on OnCheckingIfCanActive stops before it scans the rows, as the button is already
  // started.
  SpinnerStatus = true;
  showButtons();
  bus().send("SpinnerTutorial", 0, 0, this);
}

void SpinHandler::OnCheckingIfCanActive() {
  const std::string& scene = engine().sceneName();
  if (scene != "Resort" && scene != "Banker") return;
  // Counted before the early returns below, so calls that find the button already started or no
  // segments are included.
  ++checks_;
  if (SpinnerStatus || segments() == 0) return;
  vh::GameObject* land = find("Generators/LandScape");
  if (!land) return;
  int unlocked = 0;
  for (const auto& child : land->children()) {
    const GeneratorScript* row = child->getComponent<GeneratorScript>();
    if (!row || !row->isActiveGen) continue;
    // An unlocked row met after three unlocked ones: the world has four.
    if (unlocked >= 3) {
      bus().send("OnStartSpinBtn", 0, 0.5f, this);
      // Only the key's presence is tested, in onActivate; it lets the button show at once on a
      // later visit without counting rows.
      save().setString("SpinOpen" + scene, "");
      showButtons();
      return;
    }
    ++unlocked;
  }
}

// ---- the panel

void SpinHandler::showWheelView() {
  for (const vh::ObjectRef& panel : SpinWheelPanel) {
    vh::ui::setShown(vh::ui::childAt(panel, kWheelView), true);
    vh::ui::setShown(vh::ui::childAt(panel, kPrizeView), false);
  }
}

// Always returns to the wheel view, so a prize left open by an earlier spin is not shown again.
// The tutorial's close message goes out before the one for its next step.
void SpinHandler::OnShowSpinner() {
  for (const vh::ObjectRef& panel : SpinWheelPanel) vh::ui::setShown(panel, true);
  showWheelView();
  bus().send("SpinnerTutorialClose", 0, 0, this);
  bus().send("SpinnerTutorial", 1, 0, this);
}

void SpinHandler::OnCloseSpinner() {
  for (const vh::ObjectRef& panel : SpinWheelPanel) vh::ui::setShown(panel, false);
}

// Leaves the panel open and swaps the prize for the wheel, ready for another spin; the tutorial
// messages are sent again as well.
void SpinHandler::OnGreatButton() { OnShowSpinner(); }

// ---- labels

void SpinHandler::writeCaptions() {
  const std::string countdown = culture().countdownText(timeEventHolder);
  // The exact comparison with 0 works because expire() and onFrame() assign 0 instead of keeping a
  // small negative remainder.
  for (const vh::ObjectRef& b : freespinBtn) vh::ui::setLabelIn(b, timeEventHolder == 0 ? "SPIN NOW!" : countdown);
  for (const vh::ObjectRef& panel : SpinWheelPanel) vh::ui::setText(childOf(panel, "DefaultPanel/Time-x/Time"), countdown);
}

void SpinHandler::writeMultiplierLabels() {
  const std::string text = "x" + culture().toText(TotalMultiplier);
  for (const vh::ObjectRef& panel : SpinWheelPanel) {
    vh::ui::setText(childOf(panel, "DefaultPanel/Time-x/Multiplier"), text);
  }
}

// Children 0 to 2 of a segment are the texts for time warp, multiplier and chips, and child 3 is
// the icon. All three texts are hidden first and the matching one is shown again, so a "TimeWarp"
// of 3 shows only child 0 with "3 Hours Time-Warp". Another kind keeps its icon but gets no text.
void SpinHandler::writeSegmentLabels() {
  const std::size_t n = segments();
  for (const vh::ObjectRef& wheel : wheelObj) {
    if (!wheel) continue;
    for (std::size_t j = 0; j < n && j < wheel->childCount(); ++j) {
      vh::GameObject* segment = wheel->child(j);
      for (std::size_t c = 0; c < 3; ++c) vh::ui::setShown(vh::ui::childAt(segment, c), false);
      vh::GameObject* icon = vh::ui::childAt(segment, 3);
      vh::ui::setShown(icon, true);
      const std::string amount = culture().toText(giveRewards[j]);
      const std::string& kind = Rewards[j];
      auto label = [&](std::size_t c, const std::string& text) {
        vh::ui::setShown(vh::ui::childAt(segment, c), true);
        vh::ui::setText(vh::ui::childAt(segment, c), text);
      };
      if (kind == "Multiplier") {
        label(1, "x" + amount);
        if (!rewardIcons.empty()) vh::ui::setSprite(icon, rewardIcons[0]);
        vh::ui::setShown(icon, false);
      } else if (kind == "Chips") {
        label(2, amount + " Chips");
        if (rewardIcons.size() > 1) vh::ui::setSprite(icon, rewardIcons[1]);
      } else if (kind == "TimeWarp") {
        label(0, amount + " Hours Time-Warp");
        if (rewardIcons.size() > 2) vh::ui::setSprite(icon, rewardIcons[2]);
      }
    }
  }
}

// ---- the multiplier

// A saved number of the wheel: missing when the key is absent, of another
// kind or not finite (with a log line for the last two).
template <class T>
std::optional<T> SpinHandler::savedNumber(const std::string& key, vh::SaveStore::Kind kind,
                                          T (vh::SaveStore::*get)(std::string_view, T) const) const {
  // The kind is asked first because a getter's default could not tell a missing key from a stored
  // 0, and catchUp treats the two differently when a multiplier is loaded.
  const std::optional<vh::SaveStore::Kind> saved = save().kindOf(key);
  if (!saved) return std::nullopt;
  if (*saved != kind) {
    vh::logLine("SpinHandler: \"" + key + "\" is saved as " + std::string(vh::SaveStore::kindName(*saved)) +
                ", not " + std::string(vh::SaveStore::kindName(kind)) + "; it counts as missing");
    return std::nullopt;
  }
  const T v = (save().*get)(key, T{});
  // A NaN would fail both the "away > left" test in catchUp and the "below 0" test in onFrame, so
  // the countdown would never end.
  if (!std::isfinite(v)) {
    vh::logLine("SpinHandler: \"" + key + "\" is " + culture().toText(v) + "; it counts as missing");
    return std::nullopt;
  }
  return v;
}

std::optional<double> SpinHandler::secondsSince(const std::string& key) const {
  const std::optional<vh::SaveStore::Kind> kind = save().kindOf(key);
  if (!kind) return std::nullopt;
  // Only a string is parsed as a stamp. An absent key returns quietly above, while another kind or
  // unreadable text is logged and then handled the same way.
  const std::optional<double> e =
      *kind == vh::SaveStore::Kind::String ? vh::secondsSinceStamp(clock(), save().getString(key)) : std::nullopt;
  if (!e) vh::logLine("SpinHandler: the stamp \"" + key + "\" does not read; it counts as missing");
  return e;
}

void SpinHandler::loadMultiplier() {
  const std::string key = "SpinMultiplier" + scene_;
  if (const std::optional<double> saved = savedNumber<double>(key, vh::SaveStore::Kind::Double, &vh::SaveStore::getDouble)) {
    TotalMultiplier = *saved;
  } else {
    // With nothing usable saved, the field's present value becomes the saved one, which also
    // replaces a key of the wrong kind.
    save().setDouble(key, TotalMultiplier);
  }
}

// Clears the memory and the saved values together, so the next catchUp finds no multiplier and no
// time and returns at once. Labels and the update message are left to the caller.
void SpinHandler::expire() {
  TotalMultiplier = 0;
  timeEventHolder = 0;
  save().setDouble("SpinMultiplier" + scene_, 0);
  saveTimeLeft(0);
  startSpinner = false;
}

void SpinHandler::catchUp() {
  const std::optional<float> left = savedNumber<float>("SpinMultiplierTime" + scene_, vh::SaveStore::Kind::Float, &vh::SaveStore::getFloat);
  // No multiplier and no time left: nothing runs, nothing to count.
  if (TotalMultiplier == 0 && (!left || *left == 0)) return;
  std::optional<double> away = secondsSince("SpinMultiplierStamp" + scene_);
  const TimerSingleton* timer = TimerSingleton::instance(engine());
  // The leave stamp is looked up under the timer's active scene, or under this handler's own scene
  // when there is no timer.
  const std::optional<double> sinceLeave = secondsSince("sysString_" + (timer ? timer->ActiveScene : scene_));
  // From the later of the two stamps: the fewer seconds.
  if (sinceLeave && (!away || *sinceLeave < *away)) away = sinceLeave;
  // With 300 s left, a wheel stamp 100 s old and a leave stamp 40 s old, 40 s are taken off and
  // 260 remain. Time away equal to the time left does not expire here: the countdown resumes at 0
  // and onFrame ends it.
  if (!left || !away || *away > *left) {
    // Without the time left or a stamp there is no telling how long it ran:
    // it ends, as one that ran out while away (no weekend-deal check).
    expire();
  } else {
    timeEventHolder = static_cast<float>(*left - *away);
    startSpinner = true;
  }
  writeMultiplierLabels();
  bus().send("OnSpinnerUpdate_", 0, 1.0f, this);
  writeCaptions();
}

// The expiry block runs once, as it clears startSpinner. It zeroes the multiplier before the
// labels are written and the update is sent, so both reflect the ended state, and sets the time to
// 0 so that the captions below never show a negative countdown.
void SpinHandler::onFrame() {
  if (!startSpinner) return;
  timeEventHolder -= time().dt();
  if (timeEventHolder < 0) {
    startSpinner = false;
    TotalMultiplier = 0;
    saveTimeLeft(0);
    save().setDouble("SpinMultiplier" + scene_, 0);
    WeekendDealCall::OnStartWeekendDeal(engine());
    writeMultiplierLabels();
    bus().send("OnSpinnerUpdate_", 0, 1.0f, this);
    timeEventHolder = 0;
  }
  const std::string countdown = culture().countdownText(timeEventHolder);
  for (const vh::ObjectRef& panel : SpinWheelPanel) vh::ui::setText(childOf(panel, "DefaultPanel/Time-x/Time"), countdown);
  for (const vh::ObjectRef& b : freespinBtn) vh::ui::setLabelIn(b, countdown);
}

// ---- prizes

void SpinHandler::showPrizeView(const vh::SpriteRef* icon, const std::string& text) {
  for (const vh::ObjectRef& panel : SpinWheelPanel) {
    vh::ui::setShown(vh::ui::childAt(panel, kWheelView), false);
    vh::GameObject* prize = vh::ui::childAt(panel, kPrizeView);
    vh::ui::setShown(prize, true);
    // Without an icon the prize keeps the sprite it had; the text is written either way.
    if (icon && prize) vh::ui::setSprite(prize->findChild("RewardIcon"), *icon);
    vh::ui::setText(prize ? prize->findChild("RewardText") : nullptr, text);
  }
}

void SpinHandler::onGiveReward(int k) {
  const std::size_t n = segments();
  // The index comes from a bus message, so it is checked against the current segment count before
  // any list is read.
  if (k < 0 || static_cast<std::size_t>(k) >= n) {
    vh::logLine("SpinHandler: \"OnSpinnerGiveReward\" " + std::to_string(k) + " is no segment of the " +
                std::to_string(n) + "; nothing is given");
    return;
  }
  const std::size_t i = static_cast<std::size_t>(k);
  const std::string& kind = Rewards[i];
  const double amount = giveRewards[i];
  if (kind == "Multiplier") {
    // It replaces the running multiplier and its time; nothing is added.
    TotalMultiplier = amount;
    save().setDouble("SpinMultiplier" + scene_, TotalMultiplier);
    writeMultiplierLabels();
    // A win of x3 for 600 s during an x5 with 200 s left gives x3 with 600 s.
    startSpinner = true;
    timeEventHolder = givetimeEvent[i];
    // Saved at the start, so a killed session still counts it down.
    saveTimeLeft(timeEventHolder);
    showWheelView();
    bus().send("OnSpinnerUpdate_", 0, 0, this);
  } else if (kind == "Chips") {
    bus().send("OnIncrementGold", amount, 0, this);
    showPrizeView(rewardIcons.size() > 1 ? &rewardIcons[1] : nullptr, culture().toText(amount) + " Chips");
  } else if (kind == "TimeWarp") {
    showPrizeView(rewardIcons.size() > 2 ? &rewardIcons[2] : nullptr, culture().toText(amount) + " Hours Time-Warp");
    TimeWarp::payHours(engine(), amount);
  }
  // Sent for every valid index, including kinds that pay nothing; a rejected index returned
  // earlier and sends nothing.
  bus().send("OnRefreshGeneratorMoney", 0, 0, this);
}
