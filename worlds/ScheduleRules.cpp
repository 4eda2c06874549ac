/*
 * Turns the feed's schedule and the clock's answer into typed values, and builds the request
 * address, the occurrence code and a sample schedule. readSchedule checks the nesting before it
 * parses, then judges the events one by one: a structural flaw empties the list and sets an error,
 * while an unknown name or an unreadable time adds a note and leaves that event unpublished.
 * Callers must therefore look at the error before the entries. sampleSchedule writes the form that
 * readSchedule reads, and sampleStillServes reads a sample back through it. The functions keep no
 * state between calls.
 */
#include "worlds/ScheduleRules.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "worlds/TimeOnlineManagerEvent.h"

namespace ScheduleRules {

namespace {

constexpr const char* kTimePattern = "MM/dd/yyyy hh:mmtt";

// A schedule nests three levels (document, events, one event); a body far deeper
// is no schedule, and it is refused before the parser walks it.
constexpr int kDeepestBody = 16;

// How deep the brackets of a JSON text nest, strings skipped, without recursion.
bool nestsDeeperThan(std::string_view text, int limit) {
  // Counts depth without matching bracket kinds, which is left to the parser. With a limit of 2,
  // "[[[" is refused at the third bracket, while the same brackets inside a string count nothing.
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Steps over the escaped character, so an escaped quote does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > limit) return true;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return false;
}

// A name from the feed as a log line may quote it: cut short, control characters out.
std::string feedText(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size() && i < 48; ++i) {
    // Compared as unsigned: where char is signed, the bytes of non-English letters would be
    // negative and turn into '?' too.
    const auto u = static_cast<unsigned char>(text[i]);
    out += u < 0x20 ? '?' : text[i];
  }
  if (text.size() > 48) out += "...";
  return out + "\"";
}

std::string trimmedLower(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  // A text of blanks alone gives "", which matches neither flag word.
  if (first == std::string::npos) return "";
  const auto last = s.find_last_not_of(" \t\r\n");
  std::string out = s.substr(first, last - first + 1);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

// 18 is the pattern's exact length: 10 for the date, 1 for the space, 5 for hh:mm and 2 for AM or
// PM. An hour written with one digit makes 17 and is refused.
std::optional<vh::LocalTime> readScheduleTime(std::string_view text) {
  // The pattern's two-letter fields take exactly two digits; the length check
  // refuses anything written after the designator.
  if (text.size() != 18) return std::nullopt;
  return vh::Culture::invariant().parseExact(text, kTimePattern);
}

std::string scheduleTimeText(vh::LocalTime time) { return vh::Culture::invariant().formatDate(time, kTimePattern); }

// Takes a JSON boolean or a text, so " True " counts as true. A number, a null or "yes" gives no
// value, which readSchedule treats as an error of the whole schedule.
std::optional<bool> readPublishFlag(const vh::Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (!value.is_string()) return std::nullopt;
  const std::string word = trimmedLower(value.get<std::string>());
  if (word == "true") return true;
  if (word == "false") return false;
  return std::nullopt;
}

Schedule readSchedule(std::string_view body) {
  Schedule out;
  if (nestsDeeperThan(body, kDeepestBody)) {
    out.error = "nests more than " + std::to_string(kDeepestBody) + " levels deep";
    return out;
  }
  std::string why;
  const std::optional<vh::Json> doc = vh::parseJson(body, &why);
  if (!doc) {
    out.error = "is not JSON (" + why + ")";
    return out;
  }
  if (!doc->is_object() || !doc->contains("Event_Palvex") || !(*doc)["Event_Palvex"].is_object()) {
    out.error = "has no \"Event_Palvex\" object";
    return out;
  }
  for (const auto& [name, value] : (*doc)["Event_Palvex"].items()) {
    Entry e;
    e.name = name;
    e.known = TimeOnlineManagerEvent::knownPosition(name) >= 0;
    if (!e.known) {
      // Kept in its place, unpublished: the game has no world for it.
      out.notes.push_back("the member " + feedText(name) + " is not one of the five events; it stays unpublished");
      // Leaves before the checks of shape, so a member the game does not know cannot get the
      // schedule refused, whatever it holds.
      out.entries.push_back(std::move(e));
      continue;
    }
    if (!value.is_object()) {
      out.error = "gives " + feedText(name) + " no object";
      // An error comes with no entries, so half a schedule cannot be taken for a whole one. Notes
      // gathered so far stay.
      out.entries.clear();
      return out;
    }
    // Presence is checked first and type second: the reads of value[...] further down rely on the
    // members being there, and those of the two times on their being texts.
    for (const char* member : {"Starting_Time", "End_Time", "Start_Event"}) {
      if (!value.contains(member)) {
        out.error = "gives " + feedText(name) + " no \"" + member + "\"";
        out.entries.clear();
        return out;
      }
    }
    for (const char* member : {"Starting_Time", "End_Time"}) {
      if (!value[member].is_string()) {
        out.error = "gives " + feedText(name) + " a \"" + member + "\" that is not a text";
        out.entries.clear();
        return out;
      }
    }
    const std::optional<bool> flag = readPublishFlag(value["Start_Event"]);
    if (!flag) {
      out.error = "gives " + feedText(name) + " a \"Start_Event\" that is not true or false (" +
                  vh::jsonText(value["Start_Event"]).substr(0, 48) + ")";
      out.entries.clear();
      return out;
    }
    const std::string startText = value["Starting_Time"].get<std::string>();
    const std::string endText = value["End_Time"].get<std::string>();
    e.start = readScheduleTime(startText);
    e.end = readScheduleTime(endText);
    e.published = *flag;
    // A time that does not read names no moment: the event waits unpublished
    // rather than counting as started or over in year 1.
    if (!e.start || !e.end) {
      // When neither time reads, the note names the start.
      out.notes.push_back(feedText(name) + (e.start ? " ends at " + feedText(endText) : " starts at " + feedText(startText)) +
                          ", which is not " + kTimePattern + "; it stays unpublished");
      e.published = false;
    }
    out.entries.push_back(std::move(e));
  }
  return out;
}

std::optional<vh::UtcTime> readClock(std::string_view body, std::string* why) {
  // Puts the reason where the caller asked for it, if it did, and gives the empty result, so each
  // refusal below is a single return.
  auto fail = [why](std::string text) -> std::optional<vh::UtcTime> {
    if (why) *why = std::move(text);
    return std::nullopt;
  };
  if (nestsDeeperThan(body, kDeepestBody)) return fail("the clock's answer nests too deep");
  std::string parseWhy;
  const std::optional<vh::Json> doc = vh::parseJson(body, &parseWhy);
  if (!doc) return fail("the clock's answer is not JSON (" + parseWhy + ")");
  if (!doc->is_object() || !doc->contains("utc_datetime") || !(*doc)["utc_datetime"].is_string()) {
    return fail("the clock's answer has no \"utc_datetime\" text");
  }
  const std::string text = (*doc)["utc_datetime"].get<std::string>();
  const std::optional<vh::UtcTime> now = vh::Culture::invariant().parseIso8601(text);
  if (!now) return fail("the clock's \"utc_datetime\" " + feedText(text) + " is not an ISO 8601 time with its offset");
  return now;
}

// The time of day is left out, so two starts on one day share a code. The month's name follows the
// culture passed in, so the same start can give another code under another culture.
std::string occurrenceCode(const std::string& name, vh::LocalTime start, const vh::Culture& culture) {
  return name + "_" + culture.formatDate(start, "MMM_dd_yyyy");
}

std::string secondsQuery(double secondsInApp) {
  // Written as a negation so that NaN, which fails every comparison, gives "0" along with zero and
  // negatives.
  if (!(secondsInApp > 0)) return "0";
  // The largest double has 309 digits before its point, so the text fits. Halves go to the even
  // neighbour: 2.5 gives "2" and 3.5 gives "4".
  char digits[400];
  std::snprintf(digits, sizeof digits, "%.0f", vh::roundHalfToEven(secondsInApp));
  return digits;
}

std::string feedAddress(const std::string& url, double secondsInApp) {
  const std::string scheme = url.substr(0, url.find(':'));
  // The colon is tested apart because without one substr returns the whole text, and a bare "http"
  // would pass for a scheme. The query is appended as it stands, so a web address must not carry
  // one already; other addresses come back unchanged.
  const bool web = url.find(':') != std::string::npos &&
                   (scheme == "http" || scheme == "https" || scheme == "HTTP" || scheme == "HTTPS");
  return web ? url + "?p=" + secondsQuery(secondsInApp) : url;
}

std::string sampleSchedule(vh::LocalTime launch) {
  using std::chrono::days;
  using std::chrono::minutes;
  // The written pattern has no seconds; cutting them here keeps the times equal to what is read
  // back.
  const vh::LocalTime at = std::chrono::floor<minutes>(launch);
  auto event = [](vh::LocalTime start, vh::LocalTime end, vh::Json published) {
    vh::Json e = vh::Json::object();
    e["Starting_Time"] = scheduleTimeText(start);
    e["End_Time"] = scheduleTimeText(end);
    e["Start_Event"] = std::move(published);
    return e;
  };
  vh::Json events = vh::Json::object();
  // Seen from the launch, the five events are running, over, about to end in 10 minutes, about to
  // start in 3, and unpublished.
  events["BirthdayDash_Event"] = event(at - days(1), at + days(2), true);
  events["BillionairesClub_Event"] = event(at - days(6), at - days(1), true);
  events["Graveyard_Event"] = event(at - days(1), at + minutes(10), true);
  // The feed may write the flag as a text; the sample shows that it can.
  events["IndependenceDay_Event"] = event(at + minutes(3), at + days(3), "True");
  events["Coachella_Event"] = event(at + days(5), at + days(8), false);
  vh::Json doc = vh::Json::object();
  doc["Event_Palvex"] = std::move(events);
  return vh::jsonText(doc, 2) + "\n";
}

// Judged by the event that ends 10 minutes after the sample's own launch minute. A sample made at
// 12:00:40 ends it at 12:10, so it serves a launch at 12:09 but not one at 12:10. A body that is
// refused or lacks the event does not serve.
bool sampleStillServes(std::string_view body, vh::LocalTime launch) {
  const Schedule s = readSchedule(body);
  if (!s.error.empty()) return false;
  for (const Entry& e : s.entries) {
    // The end is empty when its text did not read, so it is tested before it is compared.
    if (e.name == "Graveyard_Event") return e.end && *e.end > launch;
  }
  return false;
}

}  // namespace ScheduleRules
