#include "services/AdStatsTracker.h"

#include <atomic>
#include <cmath>

#include "economy/MoneyManager.h"
#include "platform/engine.h"
#include "platform/identity.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "services/AnalyticsRules.h"
#include "services/SignInOnClick.h"
#include "services/TimeTrackerScript.h"

VH_COMPONENT(AdStatsTracker);

namespace {
// The exponents of the power-of-ten milestones: the first, and the highest ever
// saved (10^311 is infinite: only an infinite cash reaches it, and leaves 314).
constexpr int kFirstExponent = 8;
constexpr int kLastExponent = 314;
}  // namespace

// What the dependency check answered; shared with its completion, which runs on
// a worker thread and may outlive us.
struct AdStatsTracker::Check {
  std::atomic<bool> done{false};
  std::atomic<vh::DependencyStatus> status{vh::DependencyStatus::UnavailableOther};
};

void AdStatsTracker::fields(vh::Fields<AdStatsTracker>&) {}

void AdStatsTracker::onActivate() {
  listen("OnFirebaseReport", [this](const vh::Message&) { OnReportTimeSpent(); });
  listen("OnGA_Report_New", [this](const vh::Message& m) {
    if (const auto* pair = AnalyticsRules::pairOf(m, "AdStatsTracker")) OnReportPair(*pair);
  });
}

void AdStatsTracker::onDeactivate() {
  stopListening("OnFirebaseReport");
  stopListening("OnGA_Report_New");
}

void AdStatsTracker::onFirstFrame() {
  check_ = std::make_shared<Check>();
  vh::Identity::of(engine()).deps().checkAndFixDependencies([check = check_](vh::DependencyStatus status) {
    check->status = status;
    check->done = true;
  });
  startRoutine(OnDependenciesChecked());
}

vh::Routine AdStatsTracker::OnDependenciesChecked() {
  co_await vh::waitUntil([this] { return check_->done.load(); });
  const vh::DependencyStatus status = check_->status.load();
  if (status != vh::DependencyStatus::Available) {
    vh::logLine("AdStatsTracker: could not resolve the cloud services' dependencies: " +
                std::string(vh::dependencyStatusName(status)));
    co_return;
  }
  co_await vh::waitSeconds(1);
  if (auto* launch = gameObject().getComponent<SignInOnClick>()) launch->checkInternetConnection();
}

std::vector<vh::AnalyticsParam> AdStatsTracker::playerAndDate() const {
  const auto* player = gameObject().getComponent<SignInOnClick>();
  return {{"user_id", player ? player->FirebaseUID : std::string()},
          {"user_name", player ? player->DisableName : std::string()},
          {"Date_played", AnalyticsRules::dateParameter(clock(), culture())}};
}

void AdStatsTracker::OnReportTimeSpent() {
  std::vector<vh::AnalyticsParam> params = playerAndDate();
  const auto* tracker = gameObject().getComponent<TimeTrackerScript>();
  params.push_back({"Time_Spent", tracker ? static_cast<double>(tracker->TimeSpentInApp) : 0.0});
  vh::Analytics::of(engine()).logEvent("App_Time_Spent", params);
}

void AdStatsTracker::OnReportPair(const std::vector<std::string>& pair) {
  const std::string& name = pair[0];
  const std::string& label = pair[1];
  vh::logLine(name + " " + label);
  vh::Analytics::of(engine()).logEvent(name, {{label, 1.0}, {"RoomName", AnalyticsRules::roomName(engine().sceneName())}});
}

void AdStatsTracker::OnCheck100Mil() {
  const std::string& scene = engine().sceneName();
  // Only the worlds with a room count their cash; every other scene climbs no
  // ladder but still gets its first key.
  double cash = 0;
  int resets = 0;
  if (scene == "MainScene" || scene == "Las Vegas") {
    vh::GameObject* managers = find("Managers/MoneyManager");
    if (const auto* wallet = managers ? managers->getComponent<MoneyManager>() : nullptr) {
      cash = wallet->totalMoney;
      resets = save().getInt("TotalReset" + wallet->worldName, 0);
    }
  }
  const std::string n = std::to_string(resets);
  std::vector<vh::AnalyticsParam> params = playerAndDate();

  const std::string reachKey = scene + " CashReach_" + n;
  int e = kFirstExponent;
  if (save().exists(reachKey)) {
    e = save().getInt(reachKey, kFirstExponent);
    // The ladder climbs from 10^8 by three and stops once 10^e is past every
    // finite cash; anything else was not written by this check.
    if (e < kFirstExponent || e > kLastExponent) {
      vh::logLine("AdStatsTracker: \"" + reachKey + "\" = " + std::to_string(e) + " is off the ladder; it starts again at " +
                  std::to_string(kFirstExponent));
      e = kFirstExponent;
      save().setInt(reachKey, e);
    }
  } else {
    save().setInt(reachKey, e);
  }

  auto report = [&](const std::string& label) {
    params.push_back({"Room_Name", AnalyticsRules::roomName(scene)});
    params.push_back({"User_Reach_" + label, 1.0});
    params.push_back({"Count", 1.0});
    vh::Analytics::of(engine()).logEvent("User_Cash_Achievements", params);
  };
  // The first two rungs are fixed; then a power of ten that rises by three each time.
  for (const auto& [gotKey, milestone] : {std::pair{scene + "_Got100k_" + n, 100000.0},
                                          std::pair{scene + "_Got50mill_" + n, 50000000.0}}) {
    if (save().exists(gotKey)) continue;
    if (cash >= milestone) {
      save().setInt(gotKey, e);
      report(AnalyticsRules::label(culture(), milestone));
    }
    return;
  }
  const double milestone = std::pow(10.0, e);
  const std::string label = AnalyticsRules::label(culture(), milestone);
  const std::string gotKey = scene + " Got" + label + "_" + n;
  if (cash < milestone || save().exists(gotKey)) return;
  e += 3;
  save().setInt(reachKey, e);
  save().setInt(gotKey, e);
  report(label);
}
