// The events schedule's pure rules: reading the schedule and clock documents,
// the feed's query, and the sample schedule of the embedded default. Functions
// of their inputs only, so a table test can call them without a scene.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/culture.h"
#include "platform/date_time.h"
#include "platform/json_text.h"

namespace ScheduleRules {

// One member of "Event_Palvex", as read.
struct Entry {
  std::string name;
  bool known = false;                   // one of the five event names
  std::optional<vh::LocalTime> start;   // nullopt: "Starting_Time" does not read
  std::optional<vh::LocalTime> end;     // nullopt: "End_Time" does not read
  bool published = false;               // "Start_Event"
};

struct Schedule {
  std::vector<Entry> entries;
  // Empty when the body is a schedule document; else why it is not one.
  std::string error;
  // What was read but will not count (an unknown name, a time that does not
  // read), one line each, for the log.
  std::vector<std::string> notes;
};

// Reads a schedule document. Not one (not JSON, nested too deep, no
// "Event_Palvex" object, a known event without one of its three members or with
// a member of the wrong type, a "Start_Event" that is neither a boolean nor
// "true"/"false"): `error` says why and `entries` is empty.
Schedule readSchedule(std::string_view body);

// "MM/dd/yyyy hh:mmtt" in the invariant culture, exactly; nullopt otherwise.
std::optional<vh::LocalTime> readScheduleTime(std::string_view text);
std::string scheduleTimeText(vh::LocalTime time);

// The "Start_Event" flag: a JSON boolean, or "true"/"false" in any letter case
// with blanks around it; nullopt for anything else ("yes", 1).
std::optional<bool> readPublishFlag(const vh::Json& value);

// The clock document's "utc_datetime"; nullopt (with why) when it does not read.
std::optional<vh::UtcTime> readClock(std::string_view body, std::string* why);

// name + "_" + the start as "MMM_dd_yyyy" in the device's culture.
std::string occurrenceCode(const std::string& name, vh::LocalTime start, const vh::Culture& culture);

// The feed's query value: the seconds in the app rounded, a half to the even
// neighbour, as plain digits ("2" for 2.5, "4" for 3.5); a negative or not a
// number gives "0".
std::string secondsQuery(double secondsInApp);

// The schedule's address with its query: "?p=" + the seconds on http(s); any
// other address (a file) as it is.
std::string feedAddress(const std::string& url, double secondsInApp);

// The embedded default's sample schedule, laid out around `launch` (local time,
// taken to the minute): BirthdayDash running for two more days, BillionairesClub
// over since yesterday, Graveyard running for its last 10 minutes, IndependenceDay
// starting in 3 minutes, Coachella unpublished.
std::string sampleSchedule(vh::LocalTime launch);
// Whether a sample laid out earlier still serves at `launch`: it reads and its
// short event (Graveyard) has not ended yet.
bool sampleStillServes(std::string_view body, vh::LocalTime launch);

}  // namespace ScheduleRules
