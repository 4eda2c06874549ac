/*
 * Compares the saved date of the last collection with the local clock and sets the covers, the
 * collect buttons and hasDailyReward to match. check() does this at creation and on a return that
 * follows a pause; OnCollectReward pays the current step, moves on and stamps the date the next
 * check() reads. The two meet in numReward_, which check() loads before it shows the buttons and
 * collecting uses as the index into rewardNum. When a reward waits, check() also starts the
 * routine that hides the free gift's buttons. Once onCreate sets idle_, pausing and collecting do
 * nothing.
 */
#include "worlds/DailyRewardScript.h"

#include <algorithm>
#include <optional>

#include "platform/culture.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/ui_actions.h"
#include "platform/ui_write.h"
#include "platform/wall_clock.h"
#include "worlds/RewardManager.h"
#include "worlds/StreakRules.h"
#include "worlds/WorldRules.h"

VH_COMPONENT(DailyRewardScript);

namespace {

// The constant exists only so that its initialiser registers the action at start-up. The
// static_cast is unchecked, so this action name must only ever be run on a DailyRewardScript.
[[maybe_unused]] const bool actionsRegistered = [] {
  vh::registerUiAction("DailyRewardScript.OnCollectReward",
                       [](vh::Component& c, const std::string&) { static_cast<DailyRewardScript&>(c).OnCollectReward(); });
  return true;
}();

}  // namespace

void DailyRewardScript::fields(vh::Fields<DailyRewardScript>& f) {
  f("dailyRewardbtn", &DailyRewardScript::dailyRewardbtn);
  f("dailyRewardbtnPort", &DailyRewardScript::dailyRewardbtnPort);
  f("rewardNum", &DailyRewardScript::rewardNum);
  f("rewardText", &DailyRewardScript::rewardText);
  f("rewardTextPort", &DailyRewardScript::rewardTextPort);
  f("coverReward", &DailyRewardScript::coverReward);
  f("coverRewardPort", &DailyRewardScript::coverRewardPort);
  f("hasDailyReward", &DailyRewardScript::hasDailyReward);
}

// The shorter list counts, so an index below covers() is valid in both copies.
std::size_t DailyRewardScript::covers() const { return std::min(coverReward.size(), coverRewardPort.size()); }

void DailyRewardScript::showCover(std::size_t k, bool shown) {
  if (k < covers()) vh::ui::setShown({coverReward[k], coverRewardPort[k]}, shown);
}

void DailyRewardScript::showAllCovers() {
  for (std::size_t k = 0; k < covers(); ++k) showCover(k, true);
}

void DailyRewardScript::showButtons(bool shown) { vh::ui::setShown({dailyRewardbtn, dailyRewardbtnPort}, shown); }

void DailyRewardScript::onCreate() {
  // Hidden before the size check, so a streak that goes idle leaves no button to press.
  showButtons(false);
  // Stays true until the first pause, which is how onPause tells the return notice after the
  // launch from a real return.
  onloadDay_ = true;
  hasDailyReward = false;
  if (rewardNum.size() < StreakRules::kSteps || covers() < StreakRules::kSteps) {
    vh::logLine("DailyRewardScript on " + gameObject().path() +
                ": six amounts and six covers of each copy are needed; the streak stays idle");
    idle_ = true;
    return;
  }
  const std::size_t labels = std::min({rewardText.size(), rewardTextPort.size(), rewardNum.size()});
  for (std::size_t i = 0; i < labels; ++i) {
    vh::ui::setText({rewardText[i], rewardTextPort[i]}, std::to_string(rewardNum[i]) + " Chips");
  }
  check();
}

// The result is always 0 to 5, so check() and OnCollectReward can index rewardNum and the covers
// with it unchecked.
int DailyRewardScript::savedStep() const {
  const std::optional<vh::SaveStore::Kind> kind = save().kindOf("numReward");
  if (!kind) return 0;
  if (*kind != vh::SaveStore::Kind::Int) {
    vh::logLine("DailyRewardScript: \"numReward\" is saved as " + std::string(vh::SaveStore::kindName(*kind)) +
                ", not int; it reads as step 0");
    return 0;
  }
  const int step = save().getInt("numReward");
  if (step < 0 || step >= StreakRules::kSteps) {
    vh::logLine("DailyRewardScript: \"numReward\" is " + std::to_string(step) + ", outside 0-5; it reads as step 0");
    return 0;
  }
  return step;
}

void DailyRewardScript::check() {
  if (!save().exists("PlayDate")) {
    // The first start: the first reward comes one day later.
    save().setInt("numReward", 0);
    // Starts the 24 hours from now, and gives later checks a date to compare with.
    WorldRules::writeCultureDate(save(), clock(), culture(), "PlayDate");
    showAllCovers();
    return;
  }
  const bool isText = save().kindOf("PlayDate") == vh::SaveStore::Kind::String;
  const std::string text = isText ? save().getString("PlayDate") : std::string();
  const std::optional<vh::LocalTime> stored = culture().parseDefaultDateTime(text);
  numReward_ = savedStep();
  // With step 2 saved, covers 0 to 2 go and covers 3 to 5 show.
  for (std::size_t k = 0; k < covers(); ++k) showCover(k, static_cast<int>(k) > numReward_);
  if (!stored) {
    // Written in another culture (the player changed the device language), or
    // damaged: the day starts again from now, the step is kept.
    vh::logLine("DailyRewardScript: \"PlayDate\" " + (isText ? "\"" + text + "\"" : std::string("is not a text and")) +
                " does not read as a date in " + culture().name() + "; it is rewritten with now");
    WorldRules::writeCultureDate(save(), clock(), culture(), "PlayDate");
    hasDailyReward = false;
    showButtons(false);
    return;
  }
  // With the last collection 30 hours ago the saved step waits; with 50 hours the streak restarts.
  // Neither case rewrites "PlayDate", so an uncollected reward is judged again from the same date
  // at the next check: one that waited at 47 hours is lost to a restart at 49.
  switch (StreakRules::outcomeOf(StreakRules::wholeDays(*stored, vh::localNow(clock())))) {
    case StreakRules::Outcome::Waits:
      showCover(static_cast<std::size_t>(numReward_), false);
      showButtons(true);
      hasDailyReward = true;
      break;
    case StreakRules::Outcome::Restart:
      numReward_ = 0;
      save().setInt("numReward", 0);
      showAllCovers();
      showCover(0, false);
      showButtons(true);
      hasDailyReward = true;
      break;
    case StreakRules::Outcome::Nothing:
      hasDailyReward = false;
      showButtons(false);
      return;
  }
  // Reached only when a reward waits, since the other outcome has already returned.
  startRoutine(hideGiftSoon());
}

// The gift yields to the waiting daily reward, a second after it appears.
vh::Routine DailyRewardScript::hideGiftSoon() {
  co_await vh::waitSeconds(1.0f);
  // Looked up after the wait, so no pointer is held while the routine is suspended.
  vh::GameObject* o = find("RewardManager");
  RewardManager* gift = o ? o->getComponent<RewardManager>() : nullptr;
  if (gift && gift->hasReward) vh::ui::setShown({gift->rewardbtn, gift->rewardbtnPort}, false);
}

void DailyRewardScript::OnCollectReward() {
  if (idle_) return;
  bus().send("PopButton", 1);
  hasDailyReward = false;
  // Pays before the step moves on. At step 5 it pays rewardNum[5], the counter becomes 6 and wraps
  // to 0 before it is saved, so the saved step stays in range.
  bus().send("OnIncrementGold", static_cast<double>(rewardNum[static_cast<std::size_t>(numReward_)]));
  numReward_ += 1;
  vh::GameObject* o = find("RewardManager");
  RewardManager* gift = o ? o->getComponent<RewardManager>() : nullptr;
  if (gift && gift->hasReward) vh::ui::setShown({gift->rewardbtn, gift->rewardbtnPort}, true);
  if (numReward_ == StreakRules::kSteps) numReward_ = 0;
  save().setInt("numReward", numReward_);
  // The next 24 hours run from this moment, not from when the reward became ready.
  WorldRules::writeCultureDate(save(), clock(), culture(), "PlayDate");
  showButtons(false);
}

void DailyRewardScript::onPause(bool paused) {
  if (idle_) return;
  if (paused) {
    onloadDay_ = false;
  } else if (!onloadDay_) {
    check();
  }
}
