// The schedule's pure rules: the feed's address and query, the schedule's time
// form, the publish flag, occurrence codes and the sample's layout.
#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <string>
#include <vector>

#include "platform/culture.h"
#include "worlds/ScheduleRules.h"

namespace {

// Converts with an offset of 0, so the digits of the literal are the local time itself. The parse
// result is dereferenced unchecked: pass only text that reads as ISO 8601.
vh::LocalTime local(const char* iso) { return vh::toLocalTime(*vh::Culture::invariant().parseIso8601(iso), 0); }

TEST(ScheduleRules, TheQueryGoesOnWebAddressesOnly) {
  struct Case {
    std::string url;
    double seconds;
    std::string address;
  };
  // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and 0.5 gives 0. A negative count
  // or NaN becomes 0, and a large one is written in plain digits, without an exponent. The scheme
  // is matched in either case but kept as written, and an address that is not http or https comes
  // back unchanged.
  const std::vector<Case> cases = {
      {"http://example.org/events/palvex_event_json.json", 2.5, "http://example.org/events/palvex_event_json.json?p=2"},
      {"https://example.org/feed", 3.5, "https://example.org/feed?p=4"},
      {"HTTPS://example.org/feed", 0.5, "HTTPS://example.org/feed?p=0"},
      {"https://example.org/feed", 1e9 + 0.5, "https://example.org/feed?p=1000000000"},
      {"https://example.org/feed", -3, "https://example.org/feed?p=0"},
      {"https://example.org/feed", std::numeric_limits<double>::quiet_NaN(), "https://example.org/feed?p=0"},
      {"file:///tmp/feed.json", 2.5, "file:///tmp/feed.json"},
      {"sample", 2.5, "sample"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url + " " + std::to_string(c.seconds));
    EXPECT_EQ(ScheduleRules::feedAddress(c.url, c.seconds), c.address);
  }
}

TEST(ScheduleRules, ScheduleTimesReadOnlyInTheirOneForm) {
  struct Case {
    std::string text;
    const char* iso;  // nullptr: does not read
  };
  // The form has two digits for month, day, hour and minute, four for the year, and AM or PM
  // directly after the minutes. Hours run from 01 to 12, so 12:00AM is midnight, while 23:15PM and
  // 00:15AM do not read. The day must exist: February 29 reads in 2024 and not in 2023.
  const std::vector<Case> cases = {
      {"10/31/2024 12:00AM", "2024-10-31T00:00:00Z"}, {"10/31/2024 12:00PM", "2024-10-31T12:00:00Z"},
      {"10/30/2024 11:15pm", "2024-10-30T23:15:00Z"}, {"02/29/2024 01:05AM", "2024-02-29T01:05:00Z"},
      {"10/30/2024 23:15PM", nullptr},                {"10/30/2024 00:15AM", nullptr},
      {"10/30/2024 11:15 PM", nullptr},               {"10/30/2024 11:15", nullptr},
      {"02/29/2023 01:05AM", nullptr},                {"1/31/2024 12:00AM", nullptr},
      {"10/31/24 12:00AM", nullptr},                  {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<vh::LocalTime> t = ScheduleRules::readScheduleTime(c.text);
    ASSERT_EQ(t.has_value(), c.iso != nullptr);
    if (c.iso) {
      EXPECT_EQ(*t, local(c.iso));
      std::string written = c.text;
      // Lower-case "pm" reads but is written back as "PM". The cast to unsigned char is needed
      // because toupper is undefined for negative values.
      for (char& ch : written) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      EXPECT_EQ(ScheduleRules::scheduleTimeText(*t), written);
    }
  }
}

TEST(ScheduleRules, ThePublishFlag) {
  struct Case {
    const char* json;
    std::optional<bool> flag;
  };
  // A text counts after trimming and without regard to case. Everything else, numbers included,
  // gives no value, which is different from false.
  const std::vector<Case> cases = {
      {"true", true},       {"false", false},   {R"("true")", true},  {R"("FALSE")", false}, {R"("  True ")", true},
      {R"("yes")", {}},     {R"("1")", {}},     {"1", {}},            {"0", {}},             {"null", {}},
      {R"("")", {}},        {R"("true!")", {}}, {"[true]", {}},       {R"({"v": true})", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(ScheduleRules::readPublishFlag(*vh::parseJson(c.json)), c.flag);
  }
}

TEST(ScheduleRules, OccurrenceCodesFollowTheCulture) {
  const vh::LocalTime start = local("2024-10-05T09:00:00Z");
  // The day keeps its leading zero, and the month is the culture's abbreviation with its own case
  // and dot.
  EXPECT_EQ(ScheduleRules::occurrenceCode("Graveyard_Event", start, vh::Culture()), "Graveyard_Event_Oct_05_2024");
  EXPECT_EQ(ScheduleRules::occurrenceCode("Graveyard_Event", start, *vh::Culture::byName("fr-FR")),
            "Graveyard_Event_oct._05_2024");
}

TEST(ScheduleRules, TheSampleIsAScheduleAroundItsLaunch) {
  // The 40 seconds are dropped, so the offsets count from 23:58: three minutes on is 00:01, the
  // start of IndependenceDay, and ten minutes on is 00:08, the end of Graveyard.
  const vh::LocalTime launch = local("2024-12-31T23:58:40Z");
  const ScheduleRules::Schedule s = ScheduleRules::readSchedule(ScheduleRules::sampleSchedule(launch));
  ASSERT_EQ(s.error, "");
  EXPECT_TRUE(s.notes.empty());
  struct Want {
    const char* name;
    const char* start;
    const char* end;
    bool published;
  };
  // Whole minutes from 23:58, across the new year.
  const std::vector<Want> want = {
      {"BirthdayDash_Event", "2024-12-30T23:58:00Z", "2025-01-02T23:58:00Z", true},
      {"BillionairesClub_Event", "2024-12-25T23:58:00Z", "2024-12-30T23:58:00Z", true},
      {"Graveyard_Event", "2024-12-30T23:58:00Z", "2025-01-01T00:08:00Z", true},
      {"IndependenceDay_Event", "2025-01-01T00:01:00Z", "2025-01-03T23:58:00Z", true},
      {"Coachella_Event", "2025-01-05T23:58:00Z", "2025-01-08T23:58:00Z", false},
  };
  // Stops the test on a wrong size, since the loop indexes both lists by the same position.
  ASSERT_EQ(s.entries.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].name);
    EXPECT_EQ(s.entries[i].name, want[i].name);
    EXPECT_EQ(s.entries[i].start, local(want[i].start));
    EXPECT_EQ(s.entries[i].end, local(want[i].end));
    EXPECT_EQ(s.entries[i].published, want[i].published);
  }
  // The sample serves until its graveyard event ends at 00:08:00, and that very second is already
  // too late. A document without a schedule does not serve either.
  EXPECT_TRUE(ScheduleRules::sampleStillServes(ScheduleRules::sampleSchedule(launch), local("2025-01-01T00:07:59Z")));
  EXPECT_FALSE(ScheduleRules::sampleStillServes(ScheduleRules::sampleSchedule(launch), local("2025-01-01T00:08:00Z")));
  EXPECT_FALSE(ScheduleRules::sampleStillServes("{}", launch));
}

}  // namespace
