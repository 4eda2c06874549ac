// The time the player spends in the app, kept on the persistent "TimeTracker".
// The first TimeTrackerScript keeps its object (and with it the analytics and
// the launch sign-in) for the whole run; a copy met in a later scene goes with
// its object. The count grows by game time while frames run and is saved at
// every pause and quit with the moment it was saved; it carries over launches
// and returns from the background until the player stays away a whole day.
// Every 120 s of game time it asks the analytics on the same object for the
// cash-milestone check (AdStatsTracker::OnCheck100Mil).
#pragma once

#include "platform/component.h"
#include "platform/fields.h"

class TimeTrackerScript final : public vh::Component {
 public:
  // Seconds in the app; read by the analytics and the events feed.
  float TimeSpentInApp = 0;
  // Seconds since the last cash-milestone check.
  float cashTimeTrack = 0;

  static void fields(vh::Fields<TimeTrackerScript>& f);

  void onCreate() override;
  void onFrame() override;
  void onPause(bool paused) override;
  void onQuit() override;

 private:
  void load();
  float savedCount() const;
  void saveDayCheck();
  bool owner_ = false;
};
