// The first analytics service's reporter, on the persistent "TimeTracker": the
// time spent in the app at each cloud save ("OnFirebaseReport"), the pairs other
// parts hand over ("OnGA_Report_New"), and the main world's cash milestones,
// checked every 120 s by TimeTrackerScript. Every event names the player as
// SignInOnClick on the same object knows them (empty while not signed in).
//
// At its first frame it also starts the cloud services' dependency check. The
// check completes on a worker thread, which only records the status; the main
// thread then waits 1 s and runs the launch sign-in a second time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/analytics.h"
#include "platform/component.h"
#include "platform/fields.h"

class AdStatsTracker final : public vh::Component {
 public:
  static void fields(vh::Fields<AdStatsTracker>& f);

  void onActivate() override;
  void onDeactivate() override;
  void onFirstFrame() override;

  // The cash-milestone check: at most one milestone reported per call.
  void OnCheck100Mil();

 private:
  struct Check;
  vh::Routine OnDependenciesChecked();
  void OnReportTimeSpent();
  void OnReportPair(const std::vector<std::string>& pair);
  // "user_id", "user_name" and "Date_played", the start of most events.
  std::vector<vh::AnalyticsParam> playerAndDate() const;
  std::shared_ptr<Check> check_;
};
