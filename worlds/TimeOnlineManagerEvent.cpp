/*
 * Turns a schedule and a clock answer into a state and a countdown per event, then moves them on
 * frame by frame. The refresh message, a resume or a countdown that runs out calls requestRefresh,
 * whose routine fetches the schedule, then the time, and hands both to applySchedule, where the
 * arrays are rebuilt. isSuccessRefresh is up while a refresh is under way and blocks the next, so
 * every way out of a refresh has to lower it. refreshWith takes the same steps without requests.
 */
#include "worlds/TimeOnlineManagerEvent.h"

#include <algorithm>
#include <limits>

#include "economy/EventCodes.h"
#include "platform/culture.h"
#include "platform/engine.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/net.h"
#include "platform/save_store.h"
#include "platform/wall_clock.h"
#include "worlds/ScheduleHooks.h"
#include "worlds/ScheduleRules.h"

VH_COMPONENT(TimeOnlineManagerEvent);

// The dates, over_, the pending request and the refresh gate are not bound here; they are working
// state of the running service.
void TimeOnlineManagerEvent::fields(vh::Fields<TimeOnlineManagerEvent>& f) {
  f("url_Json", &TimeOnlineManagerEvent::url_Json);
  f("EventName", &TimeOnlineManagerEvent::EventName);
  f("EventNameCode", &TimeOnlineManagerEvent::EventNameCode);
  f("eventStarted", &TimeOnlineManagerEvent::eventStarted);
  f("IsEventStartingStatus", &TimeOnlineManagerEvent::IsEventStartingStatus);
  f("IsEventEndingStatus", &TimeOnlineManagerEvent::IsEventEndingStatus);
  f("eventCountDown", &TimeOnlineManagerEvent::eventCountDown);
  f("textTimer", &TimeOnlineManagerEvent::textTimer);
  f("hasActiveEvent", &TimeOnlineManagerEvent::hasActiveEvent);
  f("UpcomingEvent", &TimeOnlineManagerEvent::UpcomingEvent);
  f("eventNameActive", &TimeOnlineManagerEvent::eventNameActive);
  f("eventNameActiveCode", &TimeOnlineManagerEvent::eventNameActiveCode);
  f("clockAnswered", &TimeOnlineManagerEvent::clockAnswered);
}

namespace {

// Every request of the schedule service has this long; a hung one is its error.
constexpr double kRequestSeconds = 10;

const char* kSampleFile = "events_sample.json";
// The text readers return references, so their answer for a bad index needs a string that outlives
// the call.
const std::string kNoText;

// The economy's event worlds take their occurrence codes from the run's service.
[[maybe_unused]] const bool codesFilled = [] {
  EventCodes::setSource([](const vh::Engine& engine) {
    // Looked up on each call, since the serving copy can change or be gone between two calls;
    // without one the list is empty.
    const TimeOnlineManagerEvent* service = TimeOnlineManagerEvent::of(engine);
    return service ? service->codesByPosition() : std::vector<std::string>{};
  });
  return true;
}();

void note(const std::string& line) { vh::logLine("TimeOnlineManagerEvent: " + line); }

}  // namespace

// What a schedule reads to, kept until the clock has answered.
struct TimeOnlineManagerEvent::Parsed {
  ScheduleRules::Schedule schedule;
};

// ---- finding the service and reading it

TimeOnlineManagerEvent* TimeOnlineManagerEvent::of(const vh::Engine& engine) {
  return engine.singleton<TimeOnlineManagerEvent>();
}

int TimeOnlineManagerEvent::knownPosition(std::string_view eventName) {
  for (std::size_t p = 0; p < kScheduledWorlds.size(); ++p) {
    if (eventName == kScheduledWorlds[p].eventName) return static_cast<int>(p);
  }
  return -1;
}

int TimeOnlineManagerEvent::indexOf(std::string_view eventName) const {
  // A feed member with an unknown name is refused even though EventName holds it. Of two entries
  // with the same known name, the first is found.
  if (knownPosition(eventName) < 0) return -1;
  for (std::size_t i = 0; i < EventName.size(); ++i) {
    if (EventName[i] == eventName) return static_cast<int>(i);
  }
  return -1;
}

namespace {
template <class V>
bool inside(const V& v, int i) {
  // The sign is tested first: -1, which indexOf gives for an unlisted event, would become a huge
  // index in the cast.
  return i >= 0 && static_cast<std::size_t>(i) < v.size();
}
}  // namespace

bool TimeOnlineManagerEvent::isPublished(int i) const { return inside(eventStarted, i) && eventStarted[i]; }
bool TimeOnlineManagerEvent::isStarting(int i) const {
  return inside(IsEventStartingStatus, i) && IsEventStartingStatus[i];
}
bool TimeOnlineManagerEvent::isRunning(int i) const { return inside(IsEventEndingStatus, i) && IsEventEndingStatus[i]; }
bool TimeOnlineManagerEvent::isOver(int i) const { return inside(over_, i) && over_[i]; }
float TimeOnlineManagerEvent::countdownAt(int i) const { return inside(eventCountDown, i) ? eventCountDown[i] : 0; }
const std::string& TimeOnlineManagerEvent::nameAt(int i) const { return inside(EventName, i) ? EventName[i] : kNoText; }
const std::string& TimeOnlineManagerEvent::codeAt(int i) const {
  return inside(EventNameCode, i) ? EventNameCode[i] : kNoText;
}
const std::string& TimeOnlineManagerEvent::timerTextAt(int i) const {
  return inside(textTimer, i) ? textTimer[i] : kNoText;
}

std::vector<std::string> TimeOnlineManagerEvent::codesByPosition() const {
  if (EventName.empty()) return {};
  std::vector<std::string> codes;
  // Ordered by the table, not by the schedule: a schedule listing only "Coachella_Event" gives
  // four empty strings and then its code, because indexOf answers -1 for the others and codeAt
  // turns that into "".
  for (const ScheduledWorld& w : kScheduledWorlds) codes.push_back(codeAt(indexOf(w.eventName)));
  return codes;
}

// ---- life

void TimeOnlineManagerEvent::onCreate() {
  // The first copy serves the run; a later scene's copy goes with its object.
  owner_ = engine().claimSingleton(this);
  // Laid out at creation, so that the file is there when a refresh reads it.
  if (owner_ && usesSample()) laySampleOut();
}

void TimeOnlineManagerEvent::onActivate() {
  if (!owner_) return;
  listen("OnRefreshEventStatus", [this](const vh::Message&) { requestRefresh(); });
}

void TimeOnlineManagerEvent::onDeactivate() {
  if (!owner_) return;
  stopListening("OnRefreshEventStatus");
  // Its routine ends here: the request goes with it, and a later activation may refresh.
  pending_.reset();
  // The ended routine can no longer lower the gate itself; left up, it would make requestRefresh
  // drop every later call.
  isSuccessRefresh = false;
}

void TimeOnlineManagerEvent::onDestroy() {
  // The slot is cleared only while it still points here, so another copy's registration is not
  // wiped.
  if (owner_ && engine().singleton<TimeOnlineManagerEvent>() == this) {
    engine().setSingleton<TimeOnlineManagerEvent>(nullptr);
  }
}

void TimeOnlineManagerEvent::onPause(bool paused) {
  if (!owner_) return;
  if (paused) {
    // In the background nothing starts or runs; the countdowns stay as they were.
    std::fill(IsEventStartingStatus.begin(), IsEventStartingStatus.end(), false);
    // With both flags down, a countdown reaching 0 neither sends "OnEventGameOver" nor asks for a
    // refresh. The refresh on resume sets the flags again from the clock's time.
    std::fill(IsEventEndingStatus.begin(), IsEventEndingStatus.end(), false);
  } else {
    requestRefresh();
  }
}

// ---- the per-frame countdowns

void TimeOnlineManagerEvent::onFrame() {
  if (!owner_) return;
  const float dt = time().dt();
  bool refresh = false;
  // A listener of "OnEventGameOver" may refresh at once and swap the arrays: the
  // bounds and the gate are read again for every event.
  for (std::size_t i = 0; hasActiveEvent && i < eventStarted.size(); ++i) {
    if (!eventStarted[i]) continue;
    // This reference may dangle once a listener's refresh has reassigned the arrays during the
    // send below, which is why the text line indexes eventCountDown again.
    float& left = eventCountDown[i];
    left -= dt;
    // With 0.01 s left and a frame of 0.016 s the value falls to -0.006 and is put back to 0. It
    // drops below 0 again on the next frame, but the flag lowered here keeps the end from being
    // reported twice.
    if (left < 0) {
      left = 0;
      if (IsEventEndingStatus[i]) {
        IsEventEndingStatus[i] = false;
        // Both states change before the send, so a listener that asks isRunning or isOver already
        // sees the event ended.
        over_[i] = true;
        bus().send("OnEventGameOver", EventNameCode[i]);
        refresh = true;
      } else if (IsEventStartingStatus[i]) {
        IsEventStartingStatus[i] = false;
        refresh = true;
      }
      // If a listener's refresh left three events while i is 4, the text write below would land
      // outside the array.
      if (i >= eventStarted.size()) break;
    }
    textTimer[i] = culture().countdownText(eventCountDown[i]);
  }
  // The refresh that moves the ended countdowns on, once all have been counted.
  if (refresh) requestRefresh();
}

// ---- the refresh

void TimeOnlineManagerEvent::requestRefresh() {
  // A call is dropped, not queued, while a refresh runs. An inactive component starts none either,
  // since deactivation is what ends the routine and drops its request.
  if (!owner_ || isSuccessRefresh || !isActiveAndEnabled()) return;
  startRoutine(OnRefresh());
}

vh::Routine TimeOnlineManagerEvent::OnRefresh() {
  isSuccessRefresh = true;
  Answer schedule;
  // With the sample and the device clock both in use, the routine reaches its end without waiting
  // once.
  if (usesSample()) {
    schedule = readSample();
  } else {
    const std::string address = ScheduleRules::feedAddress(scheduleAddress(), ScheduleHooks::timeInApp(engine()));
    // Held in a member so that the wait can poll it and onDeactivate can drop it.
    pending_ = get(address);
    co_await vh::waitUntil([this] { return pending_->done(); });
    schedule = answerOf(*pending_);
    // answerOf has put the text into an Answer of its own, so the response can go.
    pending_.reset();
  }
  if (!schedule.ok) {
    scheduleFailed(schedule.text);
    co_return;
  }
  Parsed parsed{ScheduleRules::readSchedule(schedule.text)};
  if (!parsed.schedule.error.empty()) {
    scheduleFailed("the body " + parsed.schedule.error);
    co_return;
  }
  // The time is asked for only after the schedule has been read, so the schedule's download does
  // not make it stale.
  Answer clock;
  if (usesDeviceClock()) {
    clock = deviceClock();
  } else {
    pending_ = get(vh::Net::of(engine()).endpoint("clock"));
    co_await vh::waitUntil([this] { return pending_->done(); });
    clock = answerOf(*pending_);
    pending_.reset();
  }
  applySchedule(std::move(parsed), clock);
}

void TimeOnlineManagerEvent::refreshWith(const Answer& schedule, const Answer& clock) {
  // Raises the gate without testing it; scheduleFailed or applySchedule lowers it again before
  // this returns.
  isSuccessRefresh = true;
  if (!schedule.ok) return scheduleFailed(schedule.text);
  Parsed parsed{ScheduleRules::readSchedule(schedule.text)};
  if (!parsed.schedule.error.empty()) return scheduleFailed("the body " + parsed.schedule.error);
  applySchedule(std::move(parsed), clock);
}

void TimeOnlineManagerEvent::scheduleFailed(const std::string& why) {
  // The last schedule stays; with nothing active its countdowns stop, and no
  // message is sent, so the screens keep what they showed.
  note("the schedule " + scheduleAddress() + " failed: " + why + "; the last schedule stays");
  // Stops the loop in onFrame; the arrays, their flags and clockAnswered keep what the last
  // refresh gave them.
  hasActiveEvent = false;
  isSuccessRefresh = false;
}

void TimeOnlineManagerEvent::applySchedule(Parsed parsed, const Answer& clock) {
  for (const std::string& line : parsed.schedule.notes) note("the schedule " + scheduleAddress() + ": " + line);
  const std::vector<ScheduleRules::Entry>& entries = parsed.schedule.entries;
  const std::size_t n = entries.size();

  // New arrays of the schedule's length, swapped in at once.
  EventName.assign(n, "");
  EventNameCode.assign(n, "");
  eventStarted.assign(n, false);
  IsEventStartingStatus.assign(n, false);
  IsEventEndingStatus.assign(n, false);
  eventCountDown.assign(n, 0.0f);
  textTimer.assign(n, "");
  over_.assign(n, false);
  StartingDate.assign(n, vh::LocalTime{});
  EndingDate.assign(n, vh::LocalTime{});
  for (std::size_t i = 0; i < n; ++i) {
    const ScheduleRules::Entry& e = entries[i];
    EventName[i] = e.name;
    if (e.start) StartingDate[i] = *e.start;
    if (e.end) EndingDate[i] = *e.end;
    // An entry without a readable start gets no code, as the code is built from that date.
    if (e.known && e.start) EventNameCode[i] = ScheduleRules::occurrenceCode(e.name, *e.start, culture());
    eventStarted[i] = e.known && e.published;
    // Provisional: the clock's failure or the search for the least countdown below settles the
    // value.
    if (eventStarted[i]) hasActiveEvent = true;
  }
  // Readers index the arrays with it every frame: a shorter schedule keeps it inside.
  if (UpcomingEvent < 0 || static_cast<std::size_t>(UpcomingEvent) >= n) UpcomingEvent = 0;

  std::string why;
  // There are two ways to have no time: the request failed, and its error text is the reason, or
  // the body did not read, and readClock fills in why.
  const std::optional<vh::UtcTime> now =
      clock.ok ? ScheduleRules::readClock(clock.text, &why) : std::optional<vh::UtcTime>{};
  if (!clock.ok) why = clock.text;
  clockAnswered = now.has_value();
  if (!now) {
    // The new arrays stay with both status flags down and countdowns at 0, so no event is declared
    // over for want of a time.
    hasActiveEvent = false;
    vh::logLine("ERROR: " + why + " (TimeOnlineManagerEvent, the online clock)");
  } else {
    // The schedule's dates are local times, so the UTC answer is converted before any subtraction.
    // The parameter hides the component's clock(), hence this->.
    const vh::LocalTime local = vh::localTimeAt(this->clock(), *now);
    for (std::size_t i = 0; i < n && i < eventStarted.size(); ++i) {
      if (!eventStarted[i]) continue;
      // At local time 12:00, an event from 10:00 to 13:00 gives -7200 here and runs with 3600 s
      // left; one from 10:00 to 11:00 gets -3600 and is over; one that starts at 14:00 counts down
      // 7200 s to its start. A start exactly now counts as begun.
      if (vh::inSeconds(StartingDate[i] - local) <= 0) {
        eventCountDown[i] = static_cast<float>(vh::inSeconds(EndingDate[i] - local));
        if (eventCountDown[i] <= 0) {
          // The countdown may be negative here. A later onFrame pass lifts it to 0 without a
          // second message, as neither status flag is up.
          over_[i] = true;
          // Both saved entries are removed before the send, so listeners find them gone.
          save().remove("OnActiveEventStart");
          save().remove("OnActiveEventEnd");
          bus().send("OnEventGameOver", EventNameCode[i]);
        } else {
          IsEventEndingStatus[i] = true;
        }
      } else {
        IsEventStartingStatus[i] = true;
        eventCountDown[i] = static_cast<float>(vh::inSeconds(StartingDate[i] - local));
      }
    }
    // The least countdown decides, whether it counts to a start or an end; on
    // equal ones the first in the schedule.
    int upcoming = -1;
    for (std::size_t i = 0; i < eventStarted.size(); ++i) {
      if (!IsEventStartingStatus[i] && !IsEventEndingStatus[i]) continue;
      // Countdowns of 7200, 3600 and 3600 pick index 1: the strict comparison keeps the earlier of
      // the equal pair.
      if (upcoming < 0 || eventCountDown[i] < eventCountDown[static_cast<std::size_t>(upcoming)]) {
        upcoming = static_cast<int>(i);
      }
    }
    // Published events that are all over leave this false, which also stops the per-frame
    // countdowns.
    hasActiveEvent = upcoming >= 0;
    if (upcoming >= 0) {
      UpcomingEvent = upcoming;
      eventNameActive = EventName[static_cast<std::size_t>(upcoming)];
      eventNameActiveCode = EventNameCode[static_cast<std::size_t>(upcoming)];
    }
  }
  // Sent after a clock failure too. The gate is still up, so a listener that calls requestRefresh
  // here is dropped instead of starting a refresh inside this one.
  bus().send("OnUpdateEventStatus", 0);
  isSuccessRefresh = false;
}

// ---- where the schedule and the time come from

std::string TimeOnlineManagerEvent::scheduleAddress() const {
  return url_Json.empty() ? vh::Net::of(engine()).endpoint("schedule") : url_Json;
}

// Compares the resolved address, so the word works from url_Json as well as from the services
// file.
bool TimeOnlineManagerEvent::usesSample() const { return scheduleAddress() == "sample"; }

bool TimeOnlineManagerEvent::usesDeviceClock() const { return vh::Net::of(engine()).endpoint("clock") == "device"; }

void TimeOnlineManagerEvent::laySampleOut() const {
  const vh::LocalTime launch = vh::localNow(clock());
  const std::optional<std::string> kept = files().readText(kSampleFile);
  // A kept sample that still suits the launch time is not rewritten, so its events keep their
  // dates across launches. A missing or outdated one is made anew around this launch.
  if (kept && ScheduleRules::sampleStillServes(*kept, launch)) return;
  std::string why;
  if (!files().writeText(kSampleFile, ScheduleRules::sampleSchedule(launch), &why)) {
    note("the sample schedule cannot be written (" + why + ")");
  }
}

TimeOnlineManagerEvent::Answer TimeOnlineManagerEvent::readSample() const {
  std::string why;
  if (std::optional<std::string> text = files().readText(kSampleFile, &why)) return {true, std::move(*text)};
  return {false, "the sample " + std::string(kSampleFile) + " cannot be read (" + why + ")"};
}

TimeOnlineManagerEvent::Answer TimeOnlineManagerEvent::deviceClock() const {
  const vh::UtcTime now = clock().utcNow();
  vh::Json doc = vh::Json::object();
  // Shaped like a clock service's body, so the device's time passes through the same readClock as
  // a downloaded one.
  doc["utc_datetime"] = vh::Culture::invariant().formatIso8601(now, 0);
  return {true, vh::jsonText(doc)};
}

std::shared_ptr<const vh::HttpResponse> TimeOnlineManagerEvent::get(const std::string& url) const {
  vh::HttpRequest request;
  request.url = url;
  request.timeoutSeconds = kRequestSeconds;
  // The response may still be under way when it is returned; OnRefresh waits for done() before it
  // reads the answer.
  return vh::Net::of(engine()).http().get(std::move(request));
}

TimeOnlineManagerEvent::Answer TimeOnlineManagerEvent::answerOf(const vh::HttpResponse& response) {
  if (response.ok()) return {true, response.body()};
  return {false, response.error()};
}
