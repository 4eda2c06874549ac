// The events schedule service, on the persistent "GameTimer": it downloads the
// schedule, asks the online clock for the time, derives for every listed event
// whether it is coming soon, starting, running or over, counts the countdowns
// down every frame and tells the game through two messages.
//
// - One per run: the first copy (the splash's) serves; a copy met in a later
//   scene goes with its object and does nothing. Readers take the serving one
//   from TimeOnlineManagerEvent::of(engine), never the scene's copy of
//   "GameTimer", which lives on for the frame its scene is built in.
// - Messages: listens to "OnRefreshEventStatus" (int, ignored) while active;
//   sends "OnUpdateEventStatus" (int 0) at the end of every refresh whose
//   schedule was read, and "OnEventGameOver" (the occurrence code, a string)
//   for every published event found over and when a running countdown ends.
// - Arrays: parsed first, then swapped in whole when the clock has answered or
//   failed, so a reader never sees a schedule half filled. They are all of one
//   length; between two refreshes a reader may index them with any number: the
//   bound-checked readers below answer "no event" and "" outside them.
// - Requests: the schedule (the endpoint "schedule", or the scene's url_Json),
//   with "?p=" and the rounded seconds in the app on http(s) only, then the
//   clock (the endpoint "clock"). Each has 10 s; a time-out is that request's
//   error. "sample" for the schedule reads the sample laid out in the data folder
//   around the launch time; "device" for the clock lets the wall clock answer.
// - Only the five known event names count; any other member of the feed keeps its
//   place unpublished, with no code. No key is ever built from other feed text.
// Threads: main thread only.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/date_time.h"
#include "platform/fields.h"

namespace vh {
class Engine;
class HttpResponse;
}  // namespace vh

// The five events in the schedule's order, with the world each opens.
struct ScheduledWorld {
  const char* eventName;
  const char* scene;
};
inline constexpr std::array<ScheduledWorld, 5> kScheduledWorlds = {{
    {"BirthdayDash_Event", "BirthdayDashEvent"},
    {"BillionairesClub_Event", "BillionairesClubEvent"},
    {"Graveyard_Event", "GraveyardEvent"},
    {"IndependenceDay_Event", "IndependenceDayEvent"},
    {"Coachella_Event", "CoachellaEvent"},
}};

class TimeOnlineManagerEvent : public vh::Component {
 public:
  // The schedule's address; empty: the endpoint "schedule" of the services file.
  std::string url_Json;

  // Per event, in the schedule's order, all of one length (empty before the
  // first schedule was read).
  std::vector<std::string> EventName;
  // name + "_" + the start as "MMM_dd_yyyy" in the device's culture; empty for a
  // member that is not one of the five events or whose start does not read.
  std::vector<std::string> EventNameCode;
  std::vector<bool> eventStarted;           // published
  std::vector<bool> IsEventStartingStatus;  // published, counting down to its start
  std::vector<bool> IsEventEndingStatus;    // running, counting down to its end
  std::vector<float> eventCountDown;        // seconds to the start or the end
  std::vector<std::string> textTimer;       // the countdown as "71:44:57"

  // Some event is starting or running; gates every event screen and the countdowns.
  bool hasActiveEvent = false;
  // The starting or running event with the least countdown (kept by a refresh
  // that finds none).
  int UpcomingEvent = 0;
  std::string eventNameActive;
  std::string eventNameActiveCode;
  // Whether the last refresh had the clock's answer: a refresh without one ends
  // no event (the end-of-event checkers skip their status test).
  bool clockAnswered = false;

  static void fields(vh::Fields<TimeOnlineManagerEvent>& f);

  // The run's schedule service; nullptr when none serves (no "GameTimer" with it yet).
  static TimeOnlineManagerEvent* of(const vh::Engine& engine);
  // The position of a known event name in the table above; -1 for any other name.
  static int knownPosition(std::string_view eventName);

  // ---- bound-checked readers: outside the arrays, no event and empty texts
  // The index of the event of this name in the current schedule; -1 when it is not listed.
  int indexOf(std::string_view eventName) const;
  bool isPublished(int i) const;
  bool isStarting(int i) const;
  bool isRunning(int i) const;
  // Published and found over by a refresh with the clock's answer, or ended
  // by its countdown since.
  bool isOver(int i) const;
  float countdownAt(int i) const;
  const std::string& nameAt(int i) const;
  const std::string& codeAt(int i) const;
  const std::string& timerTextAt(int i) const;
  // The occurrence codes by the positions of the table above ("" for an event
  // the schedule does not list); empty before the first schedule.
  std::vector<std::string> codesByPosition() const;

  // A refresh (the schedule, then the clock); dropped while one is under way.
  void requestRefresh();
  bool refreshing() const { return isSuccessRefresh; }

  // What one request answered: a body, or the error text it failed with.
  struct Answer {
    bool ok = true;
    std::string text;  // the body when ok, else the error text
  };
  // A whole refresh at once from what the two requests would have answered
  // (tests, and the driver's scripted feeds): the same steps as a downloaded one.
  // A failed or unreadable schedule ends it before the clock is asked.
  void refreshWith(const Answer& schedule, const Answer& clock);

  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;
  void onDestroy() override;
  void onFrame() override;
  void onPause(bool paused) override;

 private:
  struct Parsed;
  vh::Routine OnRefresh();
  // Step 3's failure path: the schedule did not come or did not read.
  void scheduleFailed(const std::string& why);
  // Steps 4-10 once the clock has answered or failed.
  void applySchedule(Parsed parsed, const Answer& clock);
  std::string scheduleAddress() const;
  bool usesSample() const;
  bool usesDeviceClock() const;
  Answer readSample() const;
  void laySampleOut() const;
  Answer deviceClock() const;
  std::shared_ptr<const vh::HttpResponse> get(const std::string& url) const;
  static Answer answerOf(const vh::HttpResponse& response);

  std::vector<vh::LocalTime> StartingDate;
  std::vector<vh::LocalTime> EndingDate;
  std::vector<bool> over_;
  bool isSuccessRefresh = false;
  bool owner_ = false;
  // The request under way (kept so a deactivation drops it).
  std::shared_ptr<const vh::HttpResponse> pending_;
};
