// The weekend deal's pure rules: the day gate's reading of "DayToShow", the
// version a file name may carry, a day's entry and its refused values, where an
// icon is fetched from, the panel's cash formatter and its item texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/culture.h"
#include "platform/json_text.h"
#include "services/WeekendDealRules.h"

namespace {

using namespace WeekendDealRules;

// Builds a feed of version "3" whose Saturday entry is complete except for one member. A discarded
// value erases `key`, another value overwrites it, and an empty `key` leaves the entry whole:
// entryWith("Time", 0) changes just the time, entryWith("", nullptr) changes nothing.
vh::Json entryWith(const std::string& key, vh::Json value) {
  vh::Json e = {{"digitalGood1", "Cash"},         {"digitalGoodsAmount1", 1000},    {"digitalGood1_Icon", "a.png"},
                {"digitalGood2", "Chips"},        {"digitalGoodsAmount2", 50},      {"digitalGood2_Icon", "b.png"},
                {"digitalGood3", "Profit"},       {"digitalGoodsAmount3", 2},       {"digitalGood3_Icon", "c.png"},
                {"digitalGood4", "Time Warp"},    {"digitalGoodsAmount4", 2.9},     {"digitalGood4_Icon", "d.png"},
                {"Time", 172800},                 {"Iap_id", "weekend_deal"}};
  // Discarded is the JSON library's mark for no value at all, which differs from null: a null
  // would be stored under the key, and the "missing" cases would then test a present member.
  if (value.is_discarded()) {
    e.erase(key);
  } else if (!key.empty()) {
    e[key] = std::move(value);
  }
  return vh::Json{{"Version_", "3"}, {"Saturday", e}};
}

// The gate takes the JSON value true or the text "true" in any mix of cases. Other values close
// it, even ones that often stand for yes, such as 1 or "yes".
TEST(WeekendDealRules, DayGateAdmitsOnlyTrueInAnyCase) {
  struct Case {
    const char* what;
    vh::Json member;  // discarded: the member is missing
    bool admitted;
  };
  const std::vector<Case> cases = {
      {"JSON true", true, true},
      {"\"true\"", "true", true},
      {"\"TRUE\"", "TRUE", true},
      {"\"tRuE\"", "tRuE", true},
      {"JSON false", false, false},
      {"\"yes\"", "yes", false},
      {"1", 1, false},
      {"missing", vh::Json(vh::Json::value_t::discarded), false},
  };
  for (const Case& c : cases) {
    // Sunday is admitted in each of these feeds, so a gate that looked at the wrong day, or just
    // at whether "DayToShow" has a true in it, would fail the refused cases.
    vh::Json feed = {{"DayToShow", {{"Sunday", true}}}};
    if (!c.member.is_discarded()) feed["DayToShow"]["Saturday"] = c.member;
    EXPECT_EQ(dayAdmitted(feed, "Saturday"), c.admitted) << c.what;
  }
  EXPECT_FALSE(dayAdmitted(vh::Json{{"Saturday", {}}}, "Saturday")) << "no DayToShow at all";
}

TEST(WeekendDealRules, VersionsThatMayNameAFile) {
  struct Case {
    vh::Json version;
    std::optional<std::string> read;
  };
  const std::vector<Case> cases = {
      {"3", "3"},
      {"v4.1_b-2", "v4.1_b-2"},
      {4, "4"},
      {"../x", std::nullopt},
      {"a/b", std::nullopt},
      {"a\\b", std::nullopt},
      {"", std::nullopt},
      {std::string(32, 'a'), std::string(32, 'a')},
      {std::string(33, 'a'), std::nullopt},
      {"sp ace", std::nullopt},
      {2.5, std::nullopt},
      {true, std::nullopt},
  };
  for (const Case& c : cases) {
    // The failure message prints the value as JSON, which keeps the number 4 and the text "4"
    // apart.
    EXPECT_EQ(versionOf(vh::Json{{"Version_", c.version}}), c.read) << c.version.dump();
  }
  EXPECT_EQ(versionOf(vh::Json{{"DayToShow", {}}}), std::nullopt) << "missing";
}

// Amounts and the time may come as JSON numbers or as text; text is read in the culture, so
// "1,000" is an amount under en-US. An amount must be finite and not below 0, and the time must
// lie above 0 and at most at 30 days (30 * 86400 = 2592000).
TEST(WeekendDealRules, EntryValuesAreCheckedAndNumbersReadAsNumbers) {
  const vh::Culture us = *vh::Culture::byName("en-US");
  const vh::Culture de = *vh::Culture::byName("de-DE");
  const vh::Json discarded(vh::Json::value_t::discarded);
  struct Case {
    const char* what;
    std::string key;
    vh::Json value;
    const vh::Culture* culture;
    bool read;
  };
  const std::vector<Case> cases = {
      {"the plain entry", "", nullptr, &us, true},
      {"an amount as text", "digitalGoodsAmount1", "1,000", &us, true},
      {"a JSON number under a comma culture", "digitalGoodsAmount4", 2.9, &de, true},
      {"an amount below 0", "digitalGoodsAmount2", -1, &us, false},
      {"an amount that is no number", "digitalGoodsAmount2", "many", &us, false},
      {"an amount not finite", "digitalGoodsAmount1", "Infinity", &us, false},
      {"a missing amount", "digitalGoodsAmount3", discarded, &us, false},
      {"a missing name", "digitalGood2", discarded, &us, false},
      {"a missing icon", "digitalGood4_Icon", discarded, &us, false},
      {"a Time of 0", "Time", 0, &us, false},
      {"a Time of 30 days", "Time", 2592000, &us, true},
      {"a Time over 30 days", "Time", 2592001, &us, false},
      {"a Time as text", "Time", "172800", &us, true},
      {"a missing Time", "Time", discarded, &us, false},
      {"a missing Iap_id", "Iap_id", discarded, &us, false},
  };
  for (const Case& c : cases) {
    std::string why;
    const std::optional<DealEntry> e = readEntry(entryWith(c.key, c.value), "Saturday", *c.culture, &why);
    EXPECT_EQ(e.has_value(), c.read) << c.what << ": " << why;
    // Values are compared for the unchanged entry alone; the other cases check acceptance or
    // refusal. The arrays count from 0, so names[3] and amounts[3] belong to "digitalGood4".
    if (e && c.read && c.key.empty()) {
      EXPECT_EQ(e->names[3], "Time Warp");
      EXPECT_DOUBLE_EQ(e->amounts[3], 2.9);
      EXPECT_FLOAT_EQ(e->time, 172800);
      EXPECT_EQ(e->iapId, "weekend_deal");
    }
  }
  std::string why;
  // The feed built here has an entry for Saturday and none for Sunday, and the reason given back
  // has to name the day that was asked for.
  EXPECT_FALSE(readEntry(entryWith("", nullptr), "Sunday", us, &why)) << "no entry for the day";
  EXPECT_NE(why.find("Sunday"), std::string::npos) << why;
}

// A relative icon replaces the feed's file name, and the feed's query is dropped first, even a
// doubled one. A full address is taken as it stands if its scheme fits the feed's: a web feed
// cannot name a local file, nor a local feed a web address. A leading slash or a ".." segment
// anywhere in the path gives no address.
TEST(WeekendDealRules, IconsResolveAgainstTheFeedAndKeepToItsKind) {
  struct Case {
    const char* feed;
    const char* icon;
    std::optional<std::string> address;
  };
  const std::vector<Case> cases = {
      {"http://127.0.0.1:9/deals/feed.json?rand=7", "icons/1.png", "http://127.0.0.1:9/deals/icons/1.png"},
      {"file:///data/services/weekend_deal.json?rand=7?rand=7", "deal_icons/cash.png",
       "file:///data/services/deal_icons/cash.png"},
      {"https://cdn.example/feed.json", "https://img.example/a.png", "https://img.example/a.png"},
      {"http://cdn.example/feed.json", "file:///etc/passwd", std::nullopt},
      {"file:///data/services/weekend_deal.json", "http://cdn.example/a.png", std::nullopt},
      {"file:///data/services/weekend_deal.json", "file:///data/services/a.png", "file:///data/services/a.png"},
      {"http://cdn.example/feed.json", "../up.png", std::nullopt},
      {"http://cdn.example/feed.json", "a/../../up.png", std::nullopt},
      {"http://cdn.example/feed.json", "/root.png", std::nullopt},
      {"http://cdn.example/feed.json", "ftp://cdn.example/a.png", std::nullopt},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(iconAddress(c.feed, c.icon, &why), c.address) << c.feed << " + " << c.icon << ": " << why;
  }
}

// Values up to 999,999 print in full and larger ones are scaled to a unit. A scaled value without
// a fraction has no decimals, otherwise it has two: 1000500 / 1e6 = 1.0005 gives "1.00 Million",
// and 999999.5 / 1000 = 999.9995 rounds up to "1,000.00 Thousand".
TEST(WeekendDealRules, CashFormatterAndItemTexts) {
  const vh::Culture us = *vh::Culture::byName("en-US");
  const std::vector<std::string> words;  // the wallet's words
  struct Cash {
    double value;
    const char* text;
  };
  for (const Cash& c : std::vector<Cash>{{999999, "999,999"},
                                         {999999.5, "1,000.00 Thousand"},
                                         {1e6, "1 Million"},
                                         {1000500, "1.00 Million"},
                                         {1.5e6, "1.50 Million"},
                                         {2e9, "2 Billion"},
                                         {0, "0"}}) {
    EXPECT_EQ(cashText(us, words, c.value), c.text) << c.value;
  }
  // The index picks the wording: 0 goes through the cash formatter, 1 is the amount and the name,
  // 2 is a multiplier that also labels its icon, and 3 counts days, with two spaces before the
  // name.
  struct Item {
    int index;
    double amount;
    const char* name;
    const char* label;
    const char* iconLabel;
  };
  for (const Item& c : std::vector<Item>{{0, 2e9, "Cash", "2 Billion Cash", ""},
                                         {1, 50, "Chips", "50 Chips", ""},
                                         {2, 2, "Profit", "x2 Profit", "x2"},
                                         {2, 2.5, "Profit", "x2.5 Profit", "x2.5"},
                                         {3, 7, "name", "7 Days  name", ""}}) {
    const ItemTexts t = itemTexts(us, words, c.index, c.amount, c.name);
    EXPECT_EQ(t.label, c.label);
    EXPECT_EQ(t.iconLabel, c.iconLabel);
  }
}

}  // namespace
