// The weekend deal's rules that need no scene: reading the feed (its version,
// its offer days, a day's four goods), where an icon is fetched from and kept,
// and the panel's texts. WeekendDealsHandler and WeekendDeals call them; the
// table tests call them directly.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json_text.h"

namespace vh {
class Culture;
}

namespace WeekendDealRules {

inline constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                                "Thursday", "Friday", "Saturday"};
// The longest a deal may run: 30 days.
inline constexpr double kLongestDealSeconds = 30.0 * 86400;

bool isDayName(std::string_view text);
// English name of a day of the week, 0 Sunday.
std::string_view dayName(int dayOfWeek);

// A version names the icon files, so it is 1 to 32 of A-Z a-z 0-9 . _ -
bool validVersion(std::string_view version);
// The feed's "Version_" as text (a JSON number as its digits); nullopt when it
// is missing, not a text or a number, or not a valid version.
std::optional<std::string> versionOf(const vh::Json& feed);

// "DayToShow"[day] admits a start: a JSON true, or the text "true" in any case.
bool dayAdmitted(const vh::Json& feed, std::string_view day);

// One day's offer, every value checked.
struct DealEntry {
  std::array<std::string, 4> names;
  std::array<double, 4> amounts{};
  std::array<std::string, 4> icons;  // addresses as the feed writes them
  float time = 0;
  std::string iapId;
};
// The entry of `day`; nullopt with the reason in *why when it is missing, lacks a
// key, or holds a bad value (an amount not finite or below 0, a "Time" outside
// (0, 30 days]). JSON numbers are numbers; texts are read in `culture`.
std::optional<DealEntry> readEntry(const vh::Json& feed, std::string_view day, const vh::Culture& culture,
                                   std::string* why);

// Where an icon named by the feed at `feedUrl` is fetched: a relative address
// resolves against the feed's own folder (its query dropped); an absolute one
// must be of the feed's kind (http or https for a web feed, file for a file
// feed). nullopt with the reason in *why otherwise, or for ".." in the address.
std::optional<std::string> iconAddress(const std::string& feedUrl, const std::string& address, std::string* why);

// "digitalGood" + n + "_Icon" + version + ".png", n = 1 to 4.
std::string iconFileName(int n, std::string_view version);

// The panel's cash formatter: up to 999,999 grouped without decimals; above it a
// number below 1,000 with two decimals (none when whole) and the word of its
// power of 1000 from `words` (the wallet's words when `words` is shorter).
std::string cashText(const vh::Culture& culture, const std::vector<std::string>& words, double value);

// An item's texts: the label under the icon and the item's text label.
struct ItemTexts {
  std::string iconLabel;
  std::string label;
};
// Item `index` (0 cash, 1 chips, 2 multiplier, 3 time-warp days) of amount v.
ItemTexts itemTexts(const vh::Culture& culture, const std::vector<std::string>& words, int index, double amount,
                    const std::string& name);

}  // namespace WeekendDealRules
