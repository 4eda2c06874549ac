// The local reminders, on "Reminders" of every world: when the app goes to the
// background or quits it cancels every pending reminder and schedules its table
// afresh (each row's text and delay set in the scene, some rows timed by a timer
// running at that moment); when the app comes back it cancels them all. It also
// schedules one-off reminders on request ("OnSetupNotificationBusiness": the
// side businesses at quit).
//
// - Row i has id i; a row whose rule does not hold is not scheduled. Rows 2 and 5
//   follow the ad boost of the main world, 6 and 7 the starter pack ("less 0
//   3hrs" when row 6 would be due in the past), 8 to 10 the exploration (its
//   mission, the next challenge day at 00:00, the boost's cool-down).
// - A one-off's id is drawn from above the table's ids, so it never replaces a
//   row.
// - A one-off asked for in a pause or quit before this component has cancelled
//   and scheduled its table waits, with its due time, until right after that
//   table; one asked for later is scheduled at once. Whatever still waits when
//   the component leaves, or at its next frame, is scheduled then.
// - The first activation of a run cancels what the last quit left.
// - Bad input schedules nothing of it and says so in the log: a one-off that is
//   not two strings or whose seconds do not read as a finite number of 0 or
//   more; a row whose delay is missing, negative or not finite.
// - Nothing is saved.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/date_time.h"
#include "platform/fields.h"

class ZuNotificationSCript final : public vh::Component {
 public:
  std::vector<std::string> ShowPopupNotificationMessage;  // each row's text; its length is the table's
  std::vector<float> ScheduleNotificationTime;            // each row's delay, seconds

  int numMessageUsed = 0;  // rows handled by the last scheduling

  static void fields(vh::Fields<ZuNotificationSCript>& f);

  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;
  void onPause(bool paused) override;
  void onQuit() override;

  void OnCancelScheduleNotification();
  void OnStartSchedulaNotification();
  void OnSetupNotificationBusiness(const vh::Payload& request);

  // Seconds from `now` to 00:00 at the start of the next challenge day (a
  // Wednesday or a Sunday; on either, the one after it).
  static double challengeDelay(vh::LocalTime now);

 private:
  struct Waiting {
    std::string text;
    vh::UtcTime due;
  };

  void leave();
  void scheduleOneOff(const std::string& text, double delaySeconds);
  void scheduleWaiting();
  void listenAll();

  bool listening_ = false;
  bool tableDone_ = false;  // this pause's or quit's table is scheduled
  std::vector<Waiting> waiting_;
};
