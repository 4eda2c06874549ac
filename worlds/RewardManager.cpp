/*
 * Runs a gift's cooldown and moves the gift between counting, ready and claimed. Creation starts a
 * delayed load that reads the save and picks ready or counting; onFrame then counts down until
 * makeReady ends it. Drawing a prize sets rewardSelect_, which the ad's message needs to open the
 * claim and which closing the claim spends. Pause, quit and deactivation save the time left only
 * while timeStart is on. With an empty prize table the component marks itself idle and its
 * handlers return early.
 */
#include "worlds/RewardManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "economy/TimeWarp.h"
#include "economy/TimerSingleton.h"
#include "platform/culture.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/save_store.h"
#include "platform/ui_actions.h"
#include "platform/ui_write.h"
#include "worlds/DailyRewardScript.h"

VH_COMPONENT(RewardManager);

namespace {

[[maybe_unused]] const bool actionsRegistered = [] {
  vh::registerUiAction("RewardManager.OnStartRewardTime",
                       [](vh::Component& c, const std::string&) { static_cast<RewardManager&>(c).OnStartRewardTime(); });
  vh::registerUiAction("RewardManager.OncloseRewardPopup",
                       [](vh::Component& c, const std::string&) { static_cast<RewardManager&>(c).OncloseRewardPopup(); });
  vh::registerUiAction("RewardManager.OnCloseClaimReward",
                       [](vh::Component& c, const std::string&) { static_cast<RewardManager&>(c).OnCloseClaimReward(); });
  return true;
}();

constexpr float kLoadDelay = 1.5f;

// Marks the run in which a gift was created already: a later creation (after a
// world change) counts no time away, as the global leave stamp is older than it.
struct GiftCreatedThisRun {};
// Holds no data: its address, stored as an engine singleton, is the mark. It must have static
// lifetime, since the engine keeps the pointer after the creating component is gone.
GiftCreatedThisRun runMark;

std::string lowerCased(std::string s) {
  // The character goes through unsigned char because tolower is undefined for negative values
  // other than EOF.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Looked up at each use and null when the object or its component is absent, so callers test the
// result first.
DailyRewardScript* dailyStreak(const vh::Component& from) {
  vh::GameObject* o = from.find("DailyRewardManager");
  return o ? o->getComponent<DailyRewardScript>() : nullptr;
}

}  // namespace

void RewardManager::fields(vh::Fields<RewardManager>& f) {
  f("rewardbtn", &RewardManager::rewardbtn);
  f("rewardbtnPort", &RewardManager::rewardbtnPort);
  f("rewardPopup", &RewardManager::rewardPopup);
  f("rewardPopupPort", &RewardManager::rewardPopupPort);
  f("rewardPopupClaim", &RewardManager::rewardPopupClaim);
  f("rewardPopupClaimPort", &RewardManager::rewardPopupClaimPort);
  f("shoprewardLand", &RewardManager::shoprewardLand);
  f("shoprewardPort", &RewardManager::shoprewardPort);
  f("shoprewardLandDis", &RewardManager::shoprewardLandDis);
  f("shoprewardPortDis", &RewardManager::shoprewardPortDis);
  f("rewardText", &RewardManager::rewardText);
  f("rewardTextPort", &RewardManager::rewardTextPort);
  f("rewardTextClaim", &RewardManager::rewardTextClaim);
  f("rewardTextClaimPort", &RewardManager::rewardTextClaimPort);
  f("rewardTime", &RewardManager::rewardTime);
  f("rewardName", &RewardManager::rewardName);
  f("rewardNum", &RewardManager::rewardNum);
  f("hasReward", &RewardManager::hasReward);
  f("timeStart", &RewardManager::timeStart);
}

// The prize table is walked to the shorter of its two columns.
std::size_t RewardManager::prizes() const { return std::min(rewardName.size(), rewardNum.size()); }

void RewardManager::onCreate() {
  onload_ = true;
  hasReward = false;
  vh::ui::setShown({rewardPopup, rewardPopupPort, rewardPopupClaim, rewardPopupClaimPort, rewardbtn, rewardbtnPort},
                   false);
  // Three names with two amounts make two prizes. With none, it leaves before listening or
  // loading, so no draw can index an empty table.
  if (prizes() == 0) {
    vh::logLine("RewardManager on " + gameObject().path() + ": no prizes (rewardName, rewardNum); the gift stays idle");
    idle_ = true;
    return;
  }
  // Added at creation and removed when the component goes inactive, as the ad
  // reward dispatch expects one listener per world.
  listen("OnShowReward", [this](const vh::Message&) { onShowReward(); });
  // Must be read before the mark is set on the next line, or no creation would count as the first
  // of the run.
  const bool firstOfRun = engine().singleton<GiftCreatedThisRun>() == nullptr;
  engine().setSingleton(&runMark);
  startRoutine(load(firstOfRun));
}

void RewardManager::onDeactivate() {
  if (idle_) return;
  stopListening("OnShowReward");
  // A world change while counting keeps what is left for the next world.
  if (timeStart) save().setFloat("rewardtimeleft", temptime_);
}

void RewardManager::showShopEntry(bool ready) {
  vh::ui::setShown({shoprewardLand, shoprewardPort}, ready);
  vh::ui::setShown({shoprewardLandDis, shoprewardPortDis}, !ready);
}

void RewardManager::makeReady() {
  // Stops the countdown in onFrame; without it the cooldown would go on running behind a ready
  // gift.
  timeStart = false;
  hasReward = true;
  // Shown only beside a streak that has no reward waiting; otherwise they stay
  // as they are (the streak shows them at its collection).
  if (DailyRewardScript* daily = dailyStreak(*this); daily && !daily->hasDailyReward) {
    vh::ui::setShown({rewardbtn, rewardbtnPort}, true);
  }
  showShopEntry(true);
}

// A missing value, a wrong kind, a negative, an infinity or a NaN all become 0, which load takes
// as ready. A NaN let through would never compare below 0 in onFrame, and the gift would never
// come.
float RewardManager::savedTimeLeft() const {
  const std::optional<vh::SaveStore::Kind> kind = save().kindOf("rewardtimeleft");
  if (!kind) return 0;
  if (*kind != vh::SaveStore::Kind::Float) {
    vh::logLine("RewardManager: \"rewardtimeleft\" is saved as " + std::string(vh::SaveStore::kindName(*kind)) +
                ", not float; the gift is ready");
    return 0;
  }
  const float left = save().getFloat("rewardtimeleft");
  if (!std::isfinite(left) || left < 0) {
    vh::logLine("RewardManager: \"rewardtimeleft\" is " + culture().toText(left) + "; the gift is ready");
    return 0;
  }
  return left;
}

vh::Routine RewardManager::load(bool countAway) {
  // Until the delay is over, the hidden buttons and popups set at creation stand.
  co_await vh::waitSeconds(kLoadDelay);
  if (!save().exists("hasReward")) {
    // The first start: no gift before the next launch.
    vh::ui::setShown({rewardbtn, rewardbtnPort}, false);
    hasReward = false;
    showShopEntry(false);
    timeStart = false;
    temptime_ = 0;
    // From now on the key exists, so the next launch passes this branch, finds 0 seconds left and
    // offers the gift at once.
    save().setBool("hasReward", false);
    save().setFloat("rewardtimeleft", 0);
    co_return;
  }
  temptime_ = savedTimeLeft();
  // An exact comparison works here: savedTimeLeft returns a plain 0 for ready, and the end of a
  // cooldown is saved as 0.
  if (temptime_ == 0) {
    makeReady();
    co_return;
  }
  // Stays 0 when time away is not to be counted or no timer exists; the cooldown then resumes, as
  // what is left is above 0 here.
  float away = 0;
  if (countAway) {
    if (TimerSingleton* timer = TimerSingleton::instance(engine())) away = timer->getTimeOfflineSeconds();
  }
  // With 300 s saved, 400 s away makes the gift ready; 200 s, or exactly 300 s, resumes at 300.
  if (away > temptime_) {
    temptime_ = 0;
    makeReady();
  } else {
    // The cooldown goes on with the saved time left, not reduced by the time away.
    timeStart = true;
    vh::ui::setShown({rewardbtn, rewardbtnPort}, false);
    hasReward = false;
    showShopEntry(false);
  }
}

void RewardManager::OnStartRewardTime() {
  if (idle_) return;
  // The number indexes both columns, so it must stay below prizes(). Opening the offer again draws
  // anew and replaces a prize not yet claimed.
  rewardSelect_ = random().range(0, static_cast<int>(prizes()));
  const std::size_t i = static_cast<std::size_t>(rewardSelect_);
  const std::string prize = std::to_string(rewardNum[i]) + " " + rewardName[i];
  vh::ui::setText({rewardText, rewardTextPort, rewardTextClaim, rewardTextClaimPort}, prize);
  vh::ui::setShown({rewardPopup, rewardPopupPort}, true);
}

// Leaves rewardSelect_ as it is, so an ad reward that arrives after the offer has closed still
// opens its claim.
void RewardManager::OncloseRewardPopup() {
  if (idle_) return;
  vh::ui::setShown({rewardPopup, rewardPopupPort, rewardbtn, rewardbtnPort}, false);
  hasReward = false;
  if (DailyRewardScript* daily = dailyStreak(*this); daily && daily->hasDailyReward) {
    vh::ui::setShown({daily->dailyRewardbtn, daily->dailyRewardbtnPort}, true);
  }
  showShopEntry(false);
  temptime_ = rewardTime;
  timeStart = true;
  // Saved at once: a world change or a crash before the next pause keeps the cooldown.
  save().setFloat("rewardtimeleft", temptime_);
}

void RewardManager::onShowReward() {
  // Also true after a claim has been paid, so a repeated message opens nothing until the next
  // draw.
  if (rewardSelect_ < 0) {
    vh::logLine("RewardManager: \"OnShowReward\" came with no prize drawn; nothing opens");
    return;
  }
  vh::ui::setShown({rewardPopupClaim, rewardPopupClaimPort}, true);
}

void RewardManager::OnCloseClaimReward() {
  if (idle_) return;
  vh::ui::setShown({rewardPopupClaim, rewardPopupClaimPort}, false);
  bus().send("PopButton", 1);
  if (rewardSelect_ < 0) return;  // paid already
  const std::size_t i = static_cast<std::size_t>(rewardSelect_);
  // Spent before anything is paid: a second close, even one caused by the payment's own message,
  // finds -1 and returns.
  rewardSelect_ = -1;
  // "TimeWarp" and "timewarp" thus reach the same branch.
  const std::string kind = lowerCased(rewardName[i]);
  if (kind == "chips") {
    bus().send("OnIncrementGold", static_cast<double>(rewardNum[i]));
  } else if (kind == "timewarp") {
    TimeWarp::payHours(engine(), rewardNum[i]);
  }
}

void RewardManager::onFrame() {
  if (!timeStart) return;
  temptime_ -= static_cast<float>(time().dt());
  if (temptime_ < 0) {
    // The saved 0 lets a later start find the gift ready. temptime_ goes back to the full
    // cooldown, so timeLeft() reports that while the gift waits, whereas a gift made ready by load
    // reports 0.
    save().setFloat("rewardtimeleft", 0);
    temptime_ = rewardTime;
    makeReady();
  }
}

void RewardManager::onPause(bool paused) {
  if (idle_) return;
  if (paused) {
    if (timeStart) {
      save().setFloat("rewardtimeleft", temptime_);
      // Cleared by a pause that saved a running cooldown. Until such a pause a resume does
      // nothing, so it does not start a second load beside the one from creation; afterwards each
      // resume loads again.
      onload_ = false;
    }
  } else if (!onload_) {
    startRoutine(load(true));
  }
}

void RewardManager::onQuit() {
  if (!idle_ && timeStart) save().setFloat("rewardtimeleft", temptime_);
}
