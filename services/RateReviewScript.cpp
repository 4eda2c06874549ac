/*
 * Counts down to a prompt asking for a rating and pays a player who agrees in-game cash when the
 * app next resumes. The countdown advances per frame while counting() holds, and recount()
 * subtracts the time spent away, using a saved remainder and a saved time stamp. When it runs out,
 * hasRateReview marks the prompt as due, but it appears only after OnCheckIfHasRateReview has
 * arrived on the bus. Postponing starts a new countdown; agreeing saves a key that keeps later
 * activations from starting one.
 */
#include "services/RateReviewScript.h"

#include <cmath>

#include "economy/GeneratorScript.h"
#include "economy/MoneyManager.h"
#include "economy/TimeWarp.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/save_store.h"
#include "platform/stamp.h"
#include "platform/ui_write.h"

VH_COMPONENT(RateReviewScript);

namespace {

constexpr const char* kRated = "HasRateReviewSetTime";
constexpr const char* kLeft = "RateReviewSetTimeV2";
constexpr const char* kStamp = "RateReviewTimeLeftOffline";
constexpr const char* kLonger = "firstRateReviewSetTimeV2";
// Seconds: 86400 / 3600 = 24 hours of countdown after a postponement.
constexpr float kLater = 86400;

}  // namespace

void RateReviewScript::fields(vh::Fields<RateReviewScript>& f) {
  f("generatorsObj", &RateReviewScript::generatorsObj)("rateReviewObj", &RateReviewScript::rateReviewObj);
  f("rateReviewObjReward", &RateReviewScript::rateReviewObjReward)("timeShowup", &RateReviewScript::timeShowup);
  f("OnStartTime", &RateReviewScript::OnStartTime)("hasRateReview", &RateReviewScript::hasRateReview);
  f("clearToShow", &RateReviewScript::clearToShow)("tapRateBtn", &RateReviewScript::tapRateBtn);
  f("GplayRateMeLink", &RateReviewScript::GplayRateMeLink);
}

vh::GameObject* RateReviewScript::part(const vh::ObjectRef& copy, const char* name) const {
  vh::GameObject* page = vh::ui::childAt(copy, 1);
  return page ? page->findChild(name) : nullptr;
}

void RateReviewScript::onActivate() {
  timeShowupTemp_ = timeShowup;
  // A scene that names no rows counts the world's own.
  if (generatorsObj.empty()) generatorsObj = GeneratorScript::worldRows(engine());
  // The buttons are bound here once per activation; onClick replaces what an
  // earlier activation bound.
  for (const vh::ObjectRef& copy : rateReviewObjReward) {
    vh::ui::setShown(copy, false);
    vh::ui::setText(part(copy, "Message"), "");
    vh::ui::onClick(part(copy, "YesBtn"), [this] { OnCloseReward(); });
  }
  for (const vh::ObjectRef& copy : rateReviewObj) {
    vh::ui::setShown(copy, false);
    vh::ui::setText(part(copy, "Message"), "Help us by rating the the game.\n<color=#00D5FFFF>(we have gift as thanks)");
    vh::ui::onClick(part(copy, "YesBtn"), [this] { OnYes(); });
    vh::ui::onClick(part(copy, "NoBtn"), [this] { OnLater(); });
  }
  listen("OnCheckIfHasRateReview", [this](const vh::Message&) { OnCheckIfHasRateReview(); });
  if (save().exists(kRated)) {
    OnStartTime = false;
  } else if (save().exists(kLeft)) {
    // Comes after the hiding and binding above, because recount() may show the prompt at once.
    recount();
  } else {
    OnStartTime = true;
  }
}

void RateReviewScript::onDeactivate() {
  stopListening("OnCheckIfHasRateReview");
  stampNow();
}

// The countdown runs only once tutorial step 3 is set and at least one active row has a manager. A
// save of another kind, or one too short to hold step 3, gives false.
bool RateReviewScript::counting() const {
  const std::vector<bool> steps =
      save().kindOf("TotalTutorial") == vh::SaveStore::Kind::BoolArray ? save().getBoolArray("TotalTutorial") : std::vector<bool>{};
  if (steps.size() <= 3 || !steps[3]) return false;
  for (const vh::Ref<GeneratorScript>& row : generatorsObj) {
    if (row && row->isActiveGen && row->hasManagerGen) return true;
  }
  return false;
}

double RateReviewScript::rewardFor(double hours) const {
  std::vector<TimeWarp::ManagedRow> rows;
  for (const vh::Ref<GeneratorScript>& row : generatorsObj) {
    if (row && row->isActiveGen) rows.push_back({row->hasManagerGen, row->earningsPerCycle, row->tempTime});
  }
  return TimeWarp::cashForHours(rows, hours);
}

void RateReviewScript::stampNow() { save().setString(kStamp, vh::stampText(clock())); }

// Once the countdown has run out OnStartTime is false, so the value saved at that moment is not
// overwritten here.
void RateReviewScript::saveLeft() {
  if (OnStartTime && counting()) save().setFloat(kLeft, timeShowup);
}

// With 600 s saved and 200 s since the stamp, 400 s remain; after 700 s the prompt is due. A
// negative or non-finite saved value counts as 0. The fresh stamp at the end keeps this absence
// out of the next recount.
void RateReviewScript::recount() {
  OnStartTime = false;
  // An unreadable stamp is the earliest date: everything has elapsed.
  const auto since = vh::secondsSinceStamp(clock(), save().getString(kStamp));
  const double elapsed = since ? *since : INFINITY;
  const float saved = save().getFloat(kLeft, 0);
  const double left = std::isfinite(saved) && saved >= 0 ? saved : 0;
  if (elapsed > left) {
    timeShowup = timeShowupTemp_;
    save().setFloat(kLeft, 0);
    // Set even while the popup may not show yet, so that OnCheckIfHasRateReview can show it later.
    hasRateReview = true;
    if (!save().exists(kRated) && clearToShow) OnShowPopup();
  } else {
    OnStartTime = true;
    timeShowup = static_cast<float>(left - elapsed);
    hasRateReview = false;
  }
  stampNow();
}

void RateReviewScript::onFrame() {
  if (!OnStartTime || !counting()) return;
  timeShowup -= static_cast<float>(time().deltaTime);
  if (timeShowup >= 0) return;
  OnStartTime = false;
  timeShowup = timeShowupTemp_;
  hasRateReview = true;
  // The full period is saved, not zero, so an activation after an unanswered prompt counts down
  // from it again.
  save().setFloat(kLeft, timeShowupTemp_);
  if (clearToShow) OnShowPopup();
}

void RateReviewScript::OnCheckIfHasRateReview() {
  clearToShow = true;
  if (hasRateReview) OnShowPopup();
}

void RateReviewScript::OnShowPopup() {
  tapRateBtn = false;
  // Only the key's presence matters: 12 hours before it exists, 24 after. onPause applies the same
  // test when paying, so the reward matches the offer.
  const int hours = save().exists(kLonger) ? 24 : 12;
  for (const vh::ObjectRef& copy : rateReviewObj) {
    vh::ui::setShown(copy, true);
    vh::ui::setText(part(copy, "RewardText"), "<color=#00D5FFFF>+" + std::to_string(hours) + " hours Time-warp.</color>");
  }
}

void RateReviewScript::OnLater() {
  save().setBool(kLonger, true);
  timeShowup = kLater;
  save().setFloat(kLeft, kLater);
  OnStartTime = true;
  // Postponed: not due until the new countdown ends.
  hasRateReview = false;
  for (const vh::ObjectRef& copy : rateReviewObj) vh::ui::setShown(copy, false);
}

void RateReviewScript::OnYes() {
  save().setBool(kRated, true);
  // Nothing is paid yet: onPause(false) pays when it finds this flag set.
  tapRateBtn = true;
  hasRateReview = false;
  // Agreed: the countdown stops, so the prompt never comes back in this scene.
  OnStartTime = false;
  for (const vh::ObjectRef& copy : rateReviewObj) vh::ui::setShown(copy, false);
  engine().device().openUrl(GplayRateMeLink);
}

void RateReviewScript::OnCloseReward() {
  for (const vh::ObjectRef& copy : rateReviewObjReward) vh::ui::setShown(copy, false);
}

void RateReviewScript::onPause(bool paused) {
  if (paused) {
    stampNow();
    saveLeft();
    return;
  }
  if (OnStartTime && counting()) recount();
  if (!tapRateBtn) return;
  int hours = 24;
  if (!save().exists(kLonger)) {
    save().setBool(kLonger, true);
    hours = 12;
  }
  const double amount = rewardFor(hours);
  vh::GameObject* wallet = engine().findAny("Managers/MoneyManager");
  MoneyManager* money = wallet ? wallet->getComponent<MoneyManager>() : nullptr;
  // The wallet only formats the sum for the message; without it the amount is cut to a whole
  // number. The payment itself goes over the bus below.
  const std::string cash = money ? money->GEtNumberNoDecimal(amount) : std::to_string(static_cast<long long>(amount));
  for (const vh::ObjectRef& copy : rateReviewObjReward) {
    vh::ui::setShown(copy, true);
    vh::ui::setText(part(copy, "Message"), "Thank you for rating our GAME! You get <color=#00D5FFFF>$" + cash +
                                               "</color> from " + std::to_string(hours) + " hours Time-warp.");
  }
  bus().send("OnIncrementMoney", amount, 0, this);
  // Cleared so that one agreement pays once, however often the app resumes afterwards.
  tapRateBtn = false;
}

void RateReviewScript::onQuit() {
  stampNow();
  saveLeft();
}
